/*
 * Opens the leaderboard tab on a launched device and compares what its rows, pictures and rename
 * popup show with what was put on the back-end. Rivals are accounts that post straight to the
 * back-end, so they have to be added before OpenTab loads the list. Pictures come from a separate
 * test server whose answers can be held, and their widths tell them apart. The rename test goes
 * through the popup by taps and typing, then reads the name back from the screen, the store and
 * the account.
 */
#include "engine/core/screen.h"
#include "engine/io/bitmap.h"
#include "engine/io/store.h"
#include "online/leaderboard/leader_board_ui.h"
#include "online/leaderboard/popup_rename.h"
#include "online/sync/sync_utilities.h"
#include "online_test.h"
#include "support/test_http_server.h"

namespace pelmora {
namespace {

/// Told from the others by its width.
Bytes Picture(int width) { return EncodePng(Bitmap::Blank(width, 2)); }

class LeaderboardTabTest : public OnlineTest {
 protected:
  LeaderboardTabTest() { LaunchDevice(); }

  // Goes home, opens the tab and lets its exchanges end before anything is read.
  // LeaderBoardUI::instance is used without a check, so the tab must exist by then.
  LeaderBoardUI& OpenTab() {
    StartAtHome();
    drive->Tap("btnTab2");
    Settle();
    drive->Wait(0.5);
    return *LeaderBoardUI::instance;
  }

  static void AddRival(const std::string& name, int points, const std::string& avatarUrl = "") {
    // The points double as the device id. Two rivals with the same points would be one account,
    // and the second would rename the first.
    const Account rival(std::to_string(points));
    rival.Call("set-name", {{"displayName", name}});
    if (!avatarUrl.empty()) rival.Call("set-avatar", {{"avatarUrl", avatarUrl}});
    rival.Post(points);
  }

  static std::string Shown(const Ref<LeaderboardElementUI>& row) {
    return fmt::format("{} {} {}", row->rankingText->text, row->displayNameText->text, row->pointText->text);
  }

  /// Whether that notice is on show after confirming the name.
  bool RenameGives(const std::string& name, const std::string& notice) {
    // The popup must be open already. The field is emptied first, because typing would add to the
    // name from the last try.
    PopupRename::instance->txtName->SetValue("");
    drive->Type(name);
    drive->Tap("btnConfirm");
    Settle();
    const bool isShown = ShowsText(*Scenes::Survivors(), notice);
    // The wait lets this notice go away, so that the next call can't mistake it for its own. What
    // was on show is noted before it.
    drive->Wait(4);
    return isShown;
  }

  // Searches the tree from the top and stops at an inactive object, so a text under a hidden
  // parent doesn't count.
  static bool ShowsText(const Object& object, const std::string& text) {
    return object.IsActive() && (Driver::TextOf(object) == text ||
                                 std::ranges::any_of(object.Children(), [&](auto c) { return ShowsText(*c, text); }));
  }
};

TEST_F(LeaderboardTabTest, WithNoOneBelowThePodiumATallWellFillsWithOpenPlaces) {
  constexpr float kRow = 116;
  OpenTab();
  // Only the tall screen has room for open places: at 1080x2400 there are 4 of them, and at the
  // two 1920 high there are none.
  for (const auto& [screen, places] :
       {std::pair{Vec2{1080, 1920}, 0}, std::pair{Vec2{1080, 2400}, 4}, std::pair{Vec2{1440, 1920}, 0}}) {
    Screen::Resize(screen);
    drive->Frames(2);
    const Rect well = Driver::Find("RankWell")->WorldRect();
    // World y grows upwards, so the note's foot is its smallest y and a row's top its largest.
    const float foot = Driver::Find("Advice")->WorldRect().min.y;
    // The highest of what lies under the note's words.
    float below = well.min.y;
    int shown = 0;
    // Three places belong to the podium, so the numbers start at 4. The loop ends at the first
    // number that has no row.
    for (int place = 4; const Ref<Object> row = Driver::Find(fmt::format("Open place {}", place)); ++place, ++shown) {
      EXPECT_EQ(row->Find("displayNameText")->Get<Text>()->text, "Open place");
      below = std::max(below, row->WorldRect().max.y);
    }
    EXPECT_EQ(shown, places) << screen.y;
    EXPECT_LT(below, foot) << "over the note's words";
    // The gap under the note must be less than a row and a half, which is 174 units.
    EXPECT_LT(foot - below, 1.5f * kRow) << "an empty well at " << screen.x << "x" << screen.y;
  }
}

TEST_F(LeaderboardTabTest, ShowsTheTopHundredAndThePlayerBelowThem) {
  // Markup and a line break in a name must not work in the list: the tags show as plain letters
  // and the break becomes a space.
  AddRival("<color=#FF0000>A</color>\nB", 2000);
  // R2 to R110 get 998 down to 890 points. With the first rival they make 110, which puts the
  // player with 7 points at 111.
  for (int n = 2; n <= 110; ++n) AddRival(fmt::format("R{}", n), 1000 - n);
  Account(kDeviceId).Post(7);
  const LeaderBoardUI& tab = OpenTab();

  EXPECT_EQ(Shown(tab.topLeaderboard[0]), "1 <color=#FF0000>A</color> B 2000");
  EXPECT_FALSE(tab.topLeaderboard[0]->displayNameText->style.hasMarkup);
  EXPECT_EQ(Shown(tab.topLeaderboard[2]), "3 R3 997");
  // The scrolled list begins below the podium, so cell 0 holds rank 4 and R4 has 1000 - 4 = 996
  // points.
  EXPECT_EQ(Shown(Driver::Find("Cell 0")->Get<LeaderboardElementUI>()), "4 R4 996");
  EXPECT_EQ(Shown(tab.myLeaderboard), "111 Player#2E4C9 7");
  EXPECT_GT(tab.avatar->sprite.size.x, 1);
  EXPECT_GT(tab.myLeaderboard->countryFlagImage->sprite.size.x, 1);
  EXPECT_EQ(Store::GetInt("is_go_rank"), 1);
  EXPECT_FALSE(IsShown("iconNotiRank"));

  // Row 1000 is far past the end, and the list must stop at its last row. Ranks 4 to 100 fill
  // cells 0 to 96, so there is no cell 97 although more players have points.
  tab.rankController->scroller->JumpToRow(1000);
  drive->Frames(2);
  EXPECT_EQ(Shown(Driver::Find("Cell 96")->Get<LeaderboardElementUI>()), "100 R100 900");
  EXPECT_FALSE(IsShown("Cell 0") || IsShown("Cell 97"));
}

TEST_F(LeaderboardTabTest, ALatePictureLandsInNoRecycledOrDestroyedRow) {
  TestHttpServer host;
  host.Serve("/slow", {.body = Picture(11), .holdAfter = 1});
  host.Serve("/quick", {.body = Picture(22)});
  LeaderBoardUI& tab = OpenTab();
  // Three rows wait for the same slow picture. The first is then given another address, the second
  // is destroyed, and only the third still wants it.
  tab.topLeaderboard[0]->Init({.AvatarUrl = host.Url("/slow")});
  tab.topLeaderboard[1]->Init({.AvatarUrl = host.Url("/slow")});
  tab.topLeaderboard[2]->Init({.AvatarUrl = host.Url("/slow")});
  tab.topLeaderboard[0]->Init({.AvatarUrl = host.Url("/quick")});
  tab.topLeaderboard[1]->Node().Destroy();
  // The quick picture has to be in place before the slow one is released, or its late arrival
  // would prove nothing.
  ASSERT_TRUE(drive->WaitUntil([&] { return static_cast<bool>(tab.topLeaderboard[0]->avatarImage->sprite); }));

  host.Release();
  Settle();
  EXPECT_EQ(tab.topLeaderboard[0]->avatarImage->sprite.size.x, 22);
  EXPECT_EQ(tab.topLeaderboard[2]->avatarImage->sprite.size.x, 11);
  // The three rows shared one download, even though two of them no longer wanted its result.
  EXPECT_EQ(host.Count("/slow"), 1);
}

TEST_F(LeaderboardTabTest, AnUnfitPictureIsBlankAndIsTriedAgain) {
  TestHttpServer host;
  host.Serve("/text", {.body = "no picture"});
  // This is a proper picture that is only too wide. The next one is small but drags 3 MB of zeros
  // behind it.
  host.Serve("/wide", {.body = Picture(2000)});
  host.Serve("/heavy", {.body = Picture(5) + Bytes(3 << 20, 0)});
  host.Serve("/stalls", {.body = Picture(5), .holdAfter = 0});
  StartAtHome();
  const auto download = [&](const std::string& url) {
    Sprite got;
    SyncUtilities::GetAvatarSprite(url, [&](const Sprite& sprite) { got = sprite; });
    // The wait of up to 6 seconds leaves time for the stalled download to be given up.
    EXPECT_TRUE(drive->WaitUntil([&] { return static_cast<bool>(got); }, 6)) << url;
    return got;
  };
  for (const std::string& url : {host.Url("/text"), host.Url("/wide"), host.Url("/heavy"), host.Url("/stalls"),
                                 host.Url("/absent"), std::string("file:///etc/passwd"), std::string()}) {
    EXPECT_EQ(download(url), SyncUtilities::DefaultSprite()) << url;
  }
  host.Release();
  // The address that failed above now gives the real picture, so the blank one was not kept for
  // it.
  EXPECT_EQ(download(host.Url("/stalls")).size.x, 5);
}

TEST_F(LeaderboardTabTest, ThePlayerRenamesOnceWithThreeToTwentyUnits) {
  Account(kDeviceId).Post(7);
  const LeaderBoardUI& tab = OpenTab();
  drive->Tap("btnRename");
  drive->Wait(1);
  drive->Tap("btnConfirm");
  EXPECT_FALSE(IsShown("PopupRename")) << "an empty name closes it";
  drive->Tap("btnRename");
  drive->Wait(1);
  const TextField& field = *PopupRename::instance->txtName;
  EXPECT_LT(field.caret->WorldRect().max.x, field.placeholder->WorldRect().min.x) << "the caret covers a letter";

  // The emoji is one character but two UTF-16 units, so 18 letters and the emoji make 20 units, in
  // 22 bytes.
  const std::string twenty = std::string(18, 'a') + "😀";
  // Two accented letters take four bytes, so a count of bytes would let them pass.
  EXPECT_TRUE(RenameGives("éé", "Name less than 3 characters"));
  EXPECT_TRUE(RenameGives(twenty + "a", "Name more than 20 characters"));
  drive->SetNetwork(false);
  // Three blanks are long enough, so this name gets as far as the network, and its failure must
  // leave the old name in place.
  EXPECT_TRUE(RenameGives("   ", "Rename Fail! Check your internet connection"));
  EXPECT_EQ(UseProfile::DisplayName(), "Player#2E4C9");
  drive->SetNetwork(true);
  EXPECT_TRUE(RenameGives(twenty, "Rename Complete!"));

  EXPECT_EQ(Shown(tab.topLeaderboard[0]), "1 " + twenty + " 7");
  EXPECT_EQ(TextOf("txtMyname"), twenty);
  // A new login reads the profile from the back-end, apart from anything that the game keeps
  // itself.
  EXPECT_EQ(Account(kDeviceId).session["profile"]["displayName"], twenty);
  EXPECT_EQ(Store::GetInt("is_rename"), 1);
  // The button is gone after one rename, so the popup is asked for directly, and must still stay
  // closed.
  LeaderBoardUI::instance->OpenRename();
  EXPECT_FALSE(IsShown("PopupRename") || IsShown("WaitingBox") || IsShown("btnRename"));
}

}  // namespace
}  // namespace pelmora

/*
 * Wins levels and checks what a win records, pays, shows and leads to. Rewards are expected right
 * after the last piece, long before the win screen appears, so leaving early, being killed or
 * replaying must neither lose nor repeat them. Other tests follow the win screen's branches: the
 * rating box, the leaderboard, event boards and saving the picture to the gallery. The last group
 * measures the layout on screens of several shapes.
 */
#include "app/names.h"
#include "app/use_profile.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/io/files.h"
#include "engine/io/store.h"
#include "game_support/board_test.h"
#include "game_support/drive_process.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "jigsaw/content/save_image_to_gallery.h"
#include "jigsaw/content/static_controller.h"
#include "online/leaderboard/leaderboard_element_ui.h"
#include "platform/gallery.h"
#include "scenes/kit/theme.h"
#include "screens/home/pelmora_event_data.h"
#include "support/test_http_server.h"

namespace pelmora {
namespace {

class WinTest : public BoardTest {
 protected:
  /// The third level won by a player who may be asked for a rating, up to the box that asks.
  void WinToTheRateBox() {
    // The level is started first, because the profile is set in the running game. TestLevel then
    // wins without solving, and 4.5 seconds cover the win sequence up to the box. The ASSERT
    // leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    StartLevel(3);
    UseProfile::SetCanShowRate(true);
    Play().TestLevel();
    drive->Wait(4.5);
    ASSERT_TRUE(IsShown("DialogueRate"));
  }
};

TEST_F(WinTest, RecordsAllInItsFirstFrameAndThenCountsThePointsUp) {
  StartLevel(2);
  DataLevelSave::SetTotalJigsaw(0);
  Solve(*drive);
  // There is no wait between the solve and these checks, so the rewards cannot depend on any later
  // step of the sequence.
  const int tokens = DataLevelSave::TotalJigsaw();
  EXPECT_GT(tokens, 0);
  EXPECT_EQ(UseProfile::LevelUnlock(), 3);

  Board().CheckGrass();
  EXPECT_EQ(UseProfile::CurrentLevel(), 3) << "a second start of the sequence records nothing";
  EXPECT_EQ(UseProfile::CurrentTodayCompletedLevels(), 1);

  // The win screen comes between 2.2 and 2.4 seconds after the solve.
  drive->Wait(2.2);
  EXPECT_FALSE(IsShown("winUI"));
  drive->Wait(0.2);
  EXPECT_EQ(TextOf("txtCurrentPointLevel"), "10");
  const int before = std::stoi(TextOf("txtPoint"));
  // This tap comes while the button is still hidden. Had it counted, the scene would have changed
  // within the 3 seconds that follow.
  drive->Tap("nextLv");
  drive->Wait(3);
  EXPECT_EQ(Scenes::CurrentName(), SceneName::GAME_PLAY) << "a button that has not appeared does not answer";
  // The ten points move from the level's counter to the player's total, so one ends 10 higher and
  // the other at 0.
  EXPECT_EQ(TextOf("txtPoint"), std::to_string(before + 10));
  EXPECT_EQ(Scene().animPoint->txtCurrentPointLevel->text, "0");
  EXPECT_FALSE(IsShown("txtCurrentPointLevel") || IsShown("iconPointLevel"))
      << "the panel ends on a count of what is left to earn, which is nothing";
  // The animation only shows the payment: the tokens are those already counted in the first frame.
  EXPECT_EQ(DataLevelSave::TotalJigsaw(), tokens);
  EXPECT_TRUE(DataLevelSave::WasEverWon(2));
  EXPECT_FALSE(IsShown("Tray") || IsShown("hintBtn") || IsShown("Mask"));
  drive->Tap("nextLv");
  WaitForScene(SceneName::HOME_SCENE);
}

TEST_F(WinTest, APlayerWhoLeavesBeforeTheWinScreenKeepsAllOfTheWin) {
  StartLevel(3);
  const LevelData next = LevelConfigUtilities::GetLevelBundleByShowId(4).value();
  // With the next level's file removed, finding it again or on its way proves that the win asked
  // for it.
  StaticController::Instance()->DeleteResource(next.fileId, true);
  const int coins = PelmoraEventData::Get().PigBank_CurrentCoin;
  Solve(*drive);
  // Half a second is well before the win screen, so the player leaves in the middle of the
  // sequence.
  drive->Wait(0.5);
  drive->Tap("homeBtn");
  WaitForScene(SceneName::HOME_SCENE);
  EXPECT_TRUE(DataLevelSave::WasEverWon(3));
  EXPECT_EQ(PelmoraEventData::Get().PigBank_CurrentCoin, coins + 40) << "the daily quest counts it";
  // Either answer will do, because the download may or may not have ended by the time the home
  // scene is up.
  EXPECT_TRUE(StaticController::Instance()->IsResourceExist(next.fileId) ||
              StaticController::Instance()->IsResourceOnDownload(next.fileId));
}

TEST_F(WinTest, AWinBeforeAnUnreadableSaveRecordIsNotPaidAgain) {
  options.game.isOffline = true;
  Launch();
  // The record is cut off in the middle of its JSON, so only the separate Level_2 mark can tell
  // that the level was won before. The win then counts as a replay: no points, and the total stays
  // at 7.
  Store::SetString("saveData", R"({"completedLevel":[2)");
  Store::SetInt("Level_2", 1);
  StartLevel(2);
  DataLevelSave::SetTotalJigsaw(7);
  Solve(*drive);
  WaitFor("winUI");
  EXPECT_EQ(UseProfile::IqPoint(), 0);
  EXPECT_EQ(DataLevelSave::TotalJigsaw(), 7);
}

TEST(KilledWin, StillMarksTheLevelAsWon) {
  const TempDir folder;
  {
    DriveProcess game(folder.Path());
    game.WaitFor("numberPiece");
    game.Run("solve");
    game.Run("wait 0.4");
    // The kill comes 0.4 seconds after the solve, long before the win screen. The inner scope ends
    // the first process before a second one opens the same folder.
    game.Kill();
  }
  DriveProcess game(folder.Path());
  EXPECT_EQ(game.Get("Level_1"), 1);
  // The braces make nlohmann::json{1} an array with the one element 1, which is the form in which
  // completed levels are stored.
  EXPECT_EQ(nlohmann::json::parse(game.Get("saveData").get<std::string>())["completedLevel"], nlohmann::json{1});
  EXPECT_EQ(nlohmann::json::parse(game.Get("PelmoraEventData").get<std::string>())["PigBank_CurrentCoin"], 40);
}

TEST_F(WinTest, ThePlayersCardClimbsPastTheTwoOthers) {
  StartLevel(1);
  WinAndWait();
  EXPECT_FALSE(IsShown("leaderboardContainer"));
  // Gives the x positions in a fixed order, the two others first and the player last, so that a
  // later call can be compared card by card.
  const auto places = [] {
    const auto& others = Scene().otherPlayerLeaderboardUis;
    return std::vector{others[0]->Node().position.x, others[1]->Node().position.x,
                       Scene().selfLeaderboardElementUI->Node().position.x};
  };
  Scene().PlayLeaderboardUpdateAnim();
  drive->Wait(0.4);
  const std::vector before = places();
  ASSERT_TRUE(before[0] < before[1] && before[1] < before[2]);
  drive->Wait(1.2);
  // The player takes the leftmost place and each of the others moves one to the right: cards at 1,
  // 2 and 3 end at 2, 3 and 1.
  EXPECT_EQ(places(), (std::vector{before[1], before[2], before[0]}));
  EXPECT_GT(Driver::Find("selfLeaderboardElementUI")->scale.x, 1);
}

TEST_F(WinTest, AnEventBoardOnlyLeadsHome) {
  StartLevel(1);
  // The flag is set before the win, because the win screen takes its buttons from it. Replay is
  // then dead, and the other button goes home instead of to a next level.
  Board().isEventLevel = true;
  WinAndWait();
  EXPECT_EQ(TextOf("nextLv"), "BACK HOME");
  drive->Tap("replayLv");
  drive->Wait(1.5);
  ASSERT_TRUE(IsShown("winUI"));
  drive->Tap("nextLv");
  WaitForScene(SceneName::HOME_SCENE);
}

TEST_F(WinTest, AsksForARatingAtTheThirdLevelsFirstWinOnly) {
  ASSERT_NO_FATAL_FAILURE(WinToTheRateBox());
  drive->Tap("btnClose");
  drive->Tap("replayLv");
  WaitFor("numberPiece");
  WaitForScene(SceneName::GAME_PLAY);
  Play().TestLevel();
  WaitFor("winUI");
  EXPECT_FALSE(IsShown("DialogueRate"));
}

TEST_F(WinTest, TheFinishedPictureMovesOnBehindTheRateBox) {
  ASSERT_NO_FATAL_FAILURE(WinToTheRateBox());
  const auto moment = [] { return Board().skeletonGraphic->State().Current(0)->elapsed; };
  const double shown = moment();
  // The track must advance by more than 0.5 of these 0.7 seconds, which leaves some slack but
  // fails if the box pauses the picture.
  drive->Wait(0.7);
  EXPECT_GT(moment(), shown + 0.5) << "its loop goes on under the box's sheet";
}

TEST_F(WinTest, WinningAReplayEarnsAndUnlocksNothing) {
  StartLevel(2);
  WinAndWait();
  const int tokens = DataLevelSave::TotalJigsaw();
  drive->Tap("replayLv");
  WaitFor("numberPiece");
  WaitForScene(SceneName::GAME_PLAY);
  EXPECT_EQ(TextOf("numberPiece"), "0/9");
  // The replay moves the current level back to 2, while the unlocked level must stay at 3 through
  // the second win.
  EXPECT_EQ(UseProfile::CurrentLevel(), 2);

  WinAndWait();
  EXPECT_EQ(UseProfile::LevelUnlock(), 3);
  EXPECT_EQ(UseProfile::CurrentTodayCompletedLevels(), 1);
  EXPECT_EQ(DataLevelSave::TotalJigsaw(), tokens);
  EXPECT_FALSE(IsShown("txtPoint"));
}

TEST_F(WinTest, AFullySavedLastLevelWinsAtOnceAndStaysTheCurrentOne) {
  // The catalogue has to be loaded before its last level can be asked for, hence the start on a
  // board first.
  StartOnBoard();
  const int last = LevelConfigUtilities::MaxLevel();
  std::string all;
  // Builds the saved text with every id, as in "1,2,3," for three pieces, so nothing is left to
  // settle when the level opens.
  for (int id = 1; id <= LevelConfigUtilities::NormalLevelList().back().pieceCount; ++id) all += fmt::format("{},", id);
  StartLevel(last, all);
  EXPECT_EQ(Play().state, StateGame::Win);
  // The unlocked number goes one past the end, but the current level stays at the last one, as
  // there is none to move on to.
  EXPECT_EQ(UseProfile::LevelUnlock(), last + 1);
  EXPECT_EQ(UseProfile::CurrentLevel(), last);
  WaitFor("winUI");
}

TEST_F(WinTest, SavingThePictureTakesAVideoAndWritesAPng) {
  Launch("[consent]\nrequired = false\n");
  StartLevel(1);
  WinAndWait();
  drive->Tap("saveImageBtn");
  WaitFor("adClose");
  drive->Wait(6);
  drive->Tap("adClose");
  WaitFor("youSaveSuccessfullyTextObj");
  EXPECT_FALSE(IsShown("saveImageBtn"));
  EXPECT_EQ(DecodeBitmap(ReadFile(folder / "data/gallery/Pelmora-Jigsaw Puzzles/Level 1.png")).width, 1440);
}

TEST_F(WinTest, SavingWithoutThePictureSaysSoAndFetchesItAgain) {
  options.game.isOffline = true;
  StartLevel(1);
  WinAndWait();
  // The network returns only after the win, so the picture is still missing when the button is
  // tapped. The tap starts a new fetch, and no gallery folder may appear, since nothing was saved.
  drive->SetNetwork(true);
  EXPECT_FALSE(SaveImageToGallery::IsImageReady());
  drive->Tap("saveImageBtn");
  EXPECT_TRUE(drive->WaitUntil(SaveImageToGallery::IsImageReady));
  EXPECT_FALSE(exists(platform::Gallery::Folder()));
}

TEST_F(WinTest, AnAbortedFetchLeavesTheNextLevelsPictureAlone) {
  TestHttpServer files;
  const Bytes png = EncodePng(Bitmap::Blank(4, 4));
  // The slow picture is held back before its first byte, so its fetch is surely unfinished when
  // the next one replaces it.
  files.Serve("/slow", {.body = png, .holdAfter = 0});
  files.Serve("/quick", {.body = png});
  Launch(fmt::format("{}[hosts]\nfiles = \"{}\"\n", kQuietSettings, files.Url()));
  StartOnBoard();
  SaveImageToGallery::PreDownloadImage("slow");
  // The request must have reached the server first; otherwise there would be no running fetch to
  // abort.
  ASSERT_TRUE(drive->WaitUntil([&] { return files.Count("/slow") == 1; }));
  SaveImageToGallery::RetryDownloadImage("quick");
  SaveImageToGallery::PreDownloadImage("quick");
  // Whatever becomes of the aborted fetch in this time must not clear or replace the quick
  // picture. The second call for that picture must not fetch it again either, so one request is
  // counted.
  drive->Wait(7);
  EXPECT_TRUE(SaveImageToGallery::IsImageReady());
  EXPECT_EQ(files.Count("/quick"), 1);

  int saved = 0;
  // Saving the same level twice must keep both files, so the second gets " (2)" in its name. Each
  // save is awaited before the next begins.
  for (int copy = 1; copy <= 2; ++copy) {
    SaveImageToGallery::SaveCurrentImage(4, [&] { ++saved; }, {});
    ASSERT_TRUE(drive->WaitUntil([&] { return saved == copy; }));
  }
  EXPECT_TRUE(exists(platform::Gallery::Folder() / "Pelmora-Jigsaw Puzzles/Level 4 (2).png"));
}

TEST(RateRule, AsksAtTheFirstLevelAndThenEveryFifth) {
  std::vector<int> asked;
  for (int level = 1; level <= 30; ++level) {
    // The arguments 3 and 15 are the first and last levels that may ask, both included. Level 3
    // asks although it is no multiple of five, and 20, 25 and 30 do not.
    if (GamePlayController::IsRateLevel(level, 3, 15)) asked.push_back(level);
  }
  EXPECT_EQ(asked, (std::vector{3, 5, 10, 15}));
}

/// The same game on screens of other shapes.
class ScreenShape : public BoardTest, public testing::WithParamInterface<Vec2> {
 protected:
  void SetUp() override { options.screen = GetParam(); }

  /// Empty room between two rectangles, one above the other.
  static float Between(const std::string& upper, const std::string& lower) {
    // World y grows upwards, so the gap is the upper one's bottom less the lower one's top: 900
    // and 800 give 100. An overlap comes out negative.
    return Driver::Find(upper)->WorldRect().min.y - Driver::Find(lower)->WorldRect().max.y;
  }
};

TEST_P(ScreenShape, TheBoardKeepsToTheMiddleAndTheWinScreensRowsKeepToThePicture) {
  // No more room between the picture and a row than a 9:16 screen has, whatever the screen's height.
  constexpr float kMostRoom = 110, kUneven = 60;
  StartLevel(2);
  const float belowBar = GetParam().y - theme::kTopBarHeight - Driver::Find("rectMid")->WorldRect().max.y;
  EXPECT_NEAR(belowBar, Between("rectMid", "Tray"), kUneven) << "the board is nearer one end of its room";
  // The board's own fitting leaves most of a tall screen's height unused, so the tray takes a share of it.
  EXPECT_LE(belowBar + Between("rectMid", "Tray"), 0.2f * GetParam().y) << "bare paper around the board";

  WinAndWait();
  EXPECT_LE(Between("animPoint", "rectMid"), kMostRoom);
  EXPECT_LE(Between("rectMid", "saveImageObj"), kMostRoom);
  EXPECT_LE(Between("saveImageObj", "nextLv"), kMostRoom);
  // The video that saving plays first is told inside the button, clear of its words.
  const Rect save = Driver::Find("saveImageBtn")->WorldRect(), video = Driver::Find("iconAdsSave")->WorldRect();
  // The union equals the button's own rectangle only if the mark lies wholly inside it.
  EXPECT_EQ(save.Union(video), save) << "the video's mark hangs over the button";
  const Ref<Text> words = Driver::Find("saveImageBtn")->Find("Label")->Get<Text>();
  // The label's box may be wider than its words, so their right end is taken as the centre plus
  // half of the preferred width.
  EXPECT_LE(words->Node().WorldRect().Center().x + words->PreferredSize().x / 2, video.min.x);
  EXPECT_GE(Driver::Find("nextLv")->WorldRect().min.y, theme::kBannerHeight) << "a button under the banner";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShape, testing::Values(Vec2{1080, 1920}, Vec2{1080, 2400}, Vec2{1440, 1920}));

}  // namespace
}  // namespace pelmora

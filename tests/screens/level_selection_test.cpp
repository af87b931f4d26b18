/*
 * Checks the grid of levels: its shape, what a cell shows, what a tap on it does, and how it
 * behaves when files come late, broken or not at all. The arithmetic is tested directly; the
 * fixture drives the game and uses Look to turn a cell into a short text, so that one comparison
 * covers its picture and its marks. For downloads the game is launched against a local HTTP server
 * before it goes to the home screen, and a test then scripts the answer for the file it cares
 * about. Other tests cut the network or remove a file from disk.
 */
#include <filesystem>

#include "engine/core/screen.h"
#include "engine/io/files.h"
#include "engine/io/localization.h"
#include "home_test.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/catalogue/config_controller.h"
#include "jigsaw/content/static_controller.h"
#include "screens/home/btn_select_level.h"
#include "screens/home/home_controller.h"
#include "screens/home/home_scene.h"
#include "screens/home/scroll_controller.h"
#include "screens/popups/connection_boxes.h"
#include "support/test_http_server.h"

namespace pelmora {
namespace {

TEST(GridShape, FollowsTheWidthAndOpensNearThePlayer) {
  EXPECT_EQ(GridShape::ForWidth(1080), (GridShape{2, 540}));
  // A hundredth of a unit over 1080 is taken as rounding and adds no column, while a whole unit
  // does.
  EXPECT_EQ(GridShape::ForWidth(1080.01f), (GridShape{2, 540}));
  EXPECT_EQ(GridShape::ForWidth(1081), (GridShape{3, 360}));
  const GridShape two{2, 540};
  EXPECT_EQ(two.RowCount(5), 3);
  // The rows fit position / 2 - 1 in whole numbers, kept within the list: 9 gives 4 - 1 = 3, 1
  // would give -1 and becomes 0, and 500 counts as 19, which gives 9 - 1 = 8.
  for (const auto& [position, row] : {std::pair{-7, 0}, {1, 0}, {4, 1}, {9, 3}, {500, 8}}) {
    EXPECT_EQ(two.OpeningRow(position, 19), row) << position;
  }
}

TEST(ProgressPercent, RoundsHalvesToEvenAndStopsAtAHundred) {
  // 1 of 8 is 12.5 and goes down to the even 12, while 3 of 8 is 37.5 and goes up to the even 38.
  // Nine of 8 stops at 100, and a level of no pieces counts as full instead of dividing by zero.
  const int cases[][3] = {{10, 40, 25}, {1, 8, 12}, {3, 8, 38}, {9, 8, 100}, {1, 0, 100}};
  for (const auto& [placed, pieces, percent] : cases) EXPECT_EQ(ProgressPercent(placed, pieces), percent);
}

class LevelSelection : public HomeTest {
 protected:
  static Ref<BtnSelectLevel> Cell(int number) {
    // A cell is named after the level it stands for, so once SetData has given it another level it
    // is found under the new number. The result is null when the grid holds no such cell.
    const Ref<Object> cell = Driver::Find(fmt::format("Level {}", number));
    return cell ? cell->Get<BtnSelectLevel>() : nullptr;
  }

  /// The marks that a cell shows, in a fixed order.
  static std::string Look(int number) {
    // The cell has to exist, so callers ask only for levels that the grid holds at that moment.
    const Ref<BtnSelectLevel> cell = Cell(number);
    // The picture is not seen while the cell waits: for the network, or for a host that refused it.
    std::string look = cell->waitingMark->IsActive()       ? (cell->offlineSign->IsActive() ? "waiting" : "sketch")
                       : cell->thumbnail->effects.grey > 0 ? "grey"
                                                           : "colour";
    // The marks follow the picture's word in this order, each after a space: a coloured picture
    // with its percentage showing reads "colour 33%".
    const std::pair<bool, std::string> marks[] = {
        {cell->isLockImg->IsActive(), "lock"},
        {cell->downloadIcon->IsRunning(), "download"},
        {cell->vica->IsActive(), "spinner"},
        {cell->btnContinue->IsActive(), "continue"},
        {cell->percent->IsActive(), cell->percentText->text},
        {cell->status->IsRunning(), "video"},
        {cell->adsMore->IsActive(), cell->adsMore->GetInChildren<Text>()->text}};
    for (const auto& [isShown, name] : marks) look += isShown ? " " + name : "";
    return look;
  }

  // Special pictures are numbered from one, like the cells; at() throws for a number outside the
  // list.
  static const LevelData& Special(int number) { return LevelConfigUtilities::EditorChoiceLevelList().at(number - 1); }

  /// What the connection box tells the player.
  static std::string BoxWords() { return FailConnectionBox::instance->messageText->text; }

  /// Serves the game's files, except for those that the test scripts.
  void LaunchWithOwnFileServer() {
    // The folder is captured by value because the handler runs long after this function has
    // returned. The request's leading slash is cut off, since joining a path that starts with one
    // would replace the folder instead of extending it.
    files.Handle("*", [folder = Paths::Content() / "files"](const TestHttpServer::Request& request) {
      const auto file = folder / request.path.substr(1);
      return is_regular_file(file) ? TestHttpServer::Answer{.body = ReadFile(file)} : TestHttpServer::Answer{404};
    });
    Launch(fmt::format("{}[hosts]\nfiles = \"{}\"\n", kQuietSettings, files.Url()));
  }

  TestHttpServer files;
};

TEST_F(LevelSelection, ANewPlayerWinsGoesHomeAndPlaysTheNextLevel) {
  StartOnBoard();
  Solve(*drive);
  drive->Wait(8);
  Press("nextLv");
  WaitForScene(SceneName::HOME_SCENE);
  drive->Wait(8);
  EXPECT_EQ(Look(1), "colour");
  EXPECT_EQ(Look(2), "grey continue");
  EXPECT_EQ(Look(3), "grey lock");

  Press("Level 3");
  EXPECT_FALSE(IsShown("SelectLevelBox"));

  // The second tap falls while the first is already taking effect, and the level must still start
  // as number 2.
  DoubleTap("Level 2");
  WaitForScene(SceneName::GAME_PLAY);
  EXPECT_EQ(UseProfile::levelSelected->levelId, 2);
}

TEST_F(LevelSelection, TheFirstLevelStaysOpenWhateverTheStoreSays) {
  StartAtHome(2);
  // Neither value counts level 1 as reached, yet its cell must stay open.
  for (const int stored : {0, std::numeric_limits<int>::min()}) {
    Store::SetInt("CURRENT_LEVEL_PLAY_1", stored);
    Reopen();
    EXPECT_EQ(Look(1), "colour") << stored;
  }
  Press("Level 1");
  EXPECT_TRUE(IsShown("SelectLevelBox"));
}

TEST_F(LevelSelection, ThePanelOffersWhatFitsTheProgress) {
  StartAtHome(3);
  // The completed mark comes off so that the saved pieces decide what the cell shows: 3 of 9 make
  // 33%.
  DataLevelSave::SetCompleteLevel(2, false);
  DataLevelSave::SetSaveLevel(2, "1,2,3,");
  Reopen();
  EXPECT_EQ(Look(2), "colour 33%");

  Press("Level 2");
  EXPECT_EQ(TextOf("descriptionText"), "Level 2: \"Harbour Light\"");
  EXPECT_EQ(TextOf("donePiece"), "3/9");
  EXPECT_TRUE(IsShown("playBtn") && !IsShown("replayBtn") && !IsShown("watchBtn"));
  Press("closeBtn");

  Press("Level 1");
  EXPECT_EQ(TextOf("donePiece"), "6/6");
  EXPECT_TRUE(!IsShown("playBtn") && IsShown("watchBtn"));
  // The spot is noted before the tap, because the panel then shrinks and takes the button with it.
  const Vec2 watch = Driver::Find("watchBtn")->WorldRect().Center();
  drive->Tap("watchBtn");
  // A stray second tap, while the panel shrinks, must not wipe the finished picture.
  drive->Tap("replayBtn");
  drive->Down(watch);
  drive->Up();
  WaitForScene(SceneName::GAME_PLAY);
  // Still complete, so neither stray tap set off a replay.
  EXPECT_TRUE(DataLevelSave::GetCompleteLevel(1));
}

TEST_F(LevelSelection, ReplayResetsTheLevelEvenWhenItsBoardCannotBeLoaded) {
  StartAtHome(3);
  DataLevelSave::SetSaveLevel(2, "1,2,3,4,5,6,7,8,9,");
  Press("Level 2");
  drive->SetNetwork(false);
  // With the network off and the board gone from disk the level cannot load, which shows that the
  // reset does not depend on loading.
  std::filesystem::remove(LevelConfigUtilities::GetLevelBundleByShowId(2)->LocalPath());
  Press("replayBtn");
  EXPECT_EQ(DataLevelSave::TotalPicesDone(2), 0);
  EXPECT_FALSE(DataLevelSave::GetCompleteLevel(2));
  EXPECT_TRUE(UseProfile::GetReplayLevel(2));

  Press("closePopupFailConnect");
  EXPECT_EQ(Look(2), "colour download");
  // The network is still off; level 1 plays because its own board was not removed.
  Press("Level 1");
  Press("watchBtn");
  WaitForScene(SceneName::GAME_PLAY);
}

TEST_F(LevelSelection, ADownloadThatLosesTheNetworkEndsInTheConnectionBoxAndCanBeTriedAgain) {
  LaunchWithOwnFileServer();
  StartAtHome();
  Press("collection1");
  const std::string path = "/" + Special(1).fileId;
  const Bytes board = ReadFile(Paths::Content() / "files" / Special(1).fileId);
  // The answer stops after 1000 bytes until Release, so the transfer is under way when the network
  // goes.
  files.Serve(path, {.body = board, .holdAfter = 1000});
  ASSERT_EQ(Look(1), "grey download");

  DoubleTap("Level 1");
  drive->Wait(0.3);
  EXPECT_EQ(Look(1), "grey spinner");
  // Two taps make one request: the second finds the download already running.
  EXPECT_EQ(files.Count(path), 1);
  drive->SetNetwork(false);
  WaitFor("FailConnectionBox");
  drive->Wait(0.6);
  EXPECT_EQ(BoxWords(), Localization::Get("connection_failed_text"));
  EXPECT_EQ(Look(1), "grey download") << "still open, and only its board is missing";
  Press("closePopupFailConnect");
  EXPECT_EQ(Look(1), "colour") << "the normal collection is shown again";

  drive->SetNetwork(true);
  files.Release();
  Press("collection1");
  Press("Level 1");
  // The download button stays active until its sign has gone, so this waits for the end of the
  // download and not just for the file.
  ASSERT_TRUE(drive->WaitUntil([] { return !Cell(1)->downloadBtn->Node().IsActive(); }));
  EXPECT_EQ(Look(1), "grey continue");
  EXPECT_EQ(Look(2), "grey download");
  Press("Level 1");
  WaitForScene(SceneName::GAME_PLAY);

  Reopen();
  EXPECT_EQ(Look(2), "grey download") << "home opens on the collection last played";
}

TEST_F(LevelSelection, AFailedOrWrongDownloadLeavesTheCellOpenWithTheOfferAlone) {
  LaunchWithOwnFileServer();
  StartAtHome();
  Press("collection1");
  const std::string path = "/" + Special(1).fileId;
  const Bytes board = ReadFile(Paths::Content() / "files" / Special(1).fileId);
  // Two refusals, a page sent in place of the board, and a connection that breaks halfway. The
  // third arrives without an error status, so only its content can give it away.
  const std::pair<std::string, TestHttpServer::Answer> answers[] = {
      {"404", {.status = 404, .body = "Not found"}},
      {"500", {.status = 500, .body = "Server error"}},
      {"a sign-in page",
       {.body = "<html><body>Sign in to the hotel's network</body></html>",
        .headers = {{"Content-Type", "text/html"}}}},
      {"half a board", {.body = board, .breakAfter = static_cast<int>(board.size() / 2)}}};
  for (const auto& [name, answer] : answers) {
    files.Serve(path, answer);
    // Counted before the tap, so that the request made by the tap shows as an increase.
    const int asked = files.Count(path);
    Press("Level 1");
    WaitFor("FailConnectionBox");
    // The preload may ask for the board too.
    EXPECT_GT(files.Count(path), asked) << name;
    drive->Wait(0.6);
    EXPECT_EQ(FailConnectionBox::instance->titleText->text, Localization::Get("picture_unavailable_title"))
        << "the network works; " << name;
    EXPECT_EQ(BoxWords(), Localization::Get("picture_unavailable_text")) << name;
    EXPECT_EQ(Look(1), "grey download") << name;
    EXPECT_FALSE(LevelConfigUtilities::IsLevelDownloaded(Special(1))) << name;
    Press("closePopupFailConnect");
    // Closing the box brings back the normal collection, so the special one has to be opened again
    // for the next answer.
    Press("collection1");
  }
  // The same cell now succeeds, so none of the four failures has blocked later tries.
  files.Serve(path, {.body = board});
  Press("Level 1");
  drive->Wait(1);
  EXPECT_EQ(Look(1), "grey continue");
}

TEST_F(LevelSelection, AFetchThatFailsInTheBackgroundLeavesAnOpenCellOpen) {
  LaunchWithOwnFileServer();
  StartAtHome();
  Press("collection1");
  for (const int number : {1, 2}) files.Serve("/" + Special(number).fileId, {.status = 404});
  ASSERT_EQ(Look(2), "grey download");
  // As the preload asks for the boards ahead, with nobody waiting for the answer.
  for (const int number : {1, 2})
    StaticController::Instance()->DownloadResource(Special(number).fileId, ResourceKind::Board);
  drive->Wait(1);
  // The one request shows that the fetch really ran and failed, so the unchanged cells below are
  // not just cells that nothing has happened to.
  EXPECT_EQ(files.Count("/" + Special(2).fileId), 1);
  EXPECT_EQ(Look(1), "grey download");
  EXPECT_EQ(Look(2), "grey download");
  EXPECT_FALSE(IsShown("FailConnectionBox"));
}

TEST_F(LevelSelection, ATappedLevelDoesNotWaitBehindABackgroundTransferThatTrickles) {
  LaunchWithOwnFileServer();
  StartAtHome();
  const std::string path = "/" + Special(1).fileId;
  const Bytes board = ReadFile(Paths::Content() / "files" / Special(1).fileId);
  // Nothing is sent until Release, and the loop below then lets one byte go each second: the
  // transfer stays alive without getting anywhere.
  files.Serve(path, {.body = board, .holdAfter = 0});
  StaticController::Instance()->DownloadResource(Special(1).fileId, ResourceKind::Board, {}, Transfer::Background);
  for (int tick = 0; tick < 4; ++tick) {
    drive->Wait(1);
    files.Release(1);
  }
  Press("collection1");
  // The background transfer must still be running here, or the tap below would have nothing to
  // wait behind.
  ASSERT_TRUE(StaticController::Instance()->IsResourceOnDownload(Special(1).fileId));
  EXPECT_EQ(Look(1), "grey download") << "the player can still ask for it";

  // The host recovers, but goes on trickling on the connection that it has open.
  files.Serve(path, {.body = board});
  Press("Level 1");
  drive->Wait(2);
  EXPECT_EQ(Look(1), "grey continue");
  // One request from the background and one from the tap. A tap that joined the first transfer
  // would leave the count at 1 and the cell without its board.
  EXPECT_EQ(files.Count(path), 2);
}

TEST_F(LevelSelection, ACellWhosePreviewIsRefusedShowsItsStateAndAsksAgainEveryThreeSeconds) {
  LaunchWithOwnFileServer();
  StartAtHome();
  // Level 1's cell, which was open, now stands for a locked level whose preview the host does not give.
  const LevelData locked = *LevelConfigUtilities::GetLevelBundleByShowId(19);
  // The preview lies in the same folder as the board, under its own name. With the file gone the
  // cell has to ask the server.
  std::filesystem::remove(std::filesystem::path(locked.LocalPath()).replace_filename(locked.previewImageId));
  const std::string path = "/" + locked.previewImageId;
  const Bytes picture = ReadFile(Paths::Content() / "files" / locked.previewImageId);
  const Ref<BtnSelectLevel> cell = Cell(1);
  const std::pair<std::string, TestHttpServer::Answer> answers[] = {
      {"404", {.status = 404}},
      {"500", {.status = 500}},
      {"half a picture", {.body = picture, .breakAfter = static_cast<int>(picture.size() / 2)}}};
  for (const auto& [name, answer] : answers) {
    files.Serve(path, answer);
    const int before = files.Count(path);
    cell->SetData(locked);
    drive->Wait(1);
    EXPECT_EQ(Look(19), "sketch lock") << "online, the cell does not wait for the network; " << name;
    drive->Wait(30);
    // Thirty seconds at one try every three make 10; the first try, made at once, may already be
    // in the count.
    EXPECT_GE(files.Count(path) - before, 10) << "every three seconds; " << name;
    EXPECT_EQ(Look(19), "sketch lock") << name;
  }

  files.Serve(path, {.body = picture});
  // A little over one interval, so that the next try is sure to fall within it.
  drive->Wait(3.5);
  EXPECT_NE(cell->thumbnail->sprite, StaticController::DefaultSprite()) << "it comes soon after the host has it";
  EXPECT_EQ(Look(19), "grey lock");
}

TEST_F(LevelSelection, ALateDownloadLeavesARecycledCellAlone) {
  LaunchWithOwnFileServer();
  StartAtHome();
  Press("collection1");
  const Bytes board = ReadFile(Paths::Content() / "files" / Special(1).fileId);
  // Held back entirely until Release, so that the board arrives only after the cell has been given
  // level 5.
  files.Serve("/" + Special(1).fileId, {.body = board, .holdAfter = 0});
  const Ref<BtnSelectLevel> cell = Cell(1);
  // Tap and not Press, so that the cell changes its level right after the request.
  drive->Tap("Level 1");
  cell->SetData(*LevelConfigUtilities::GetLevelBundleByShowId(5));
  files.Release();
  drive->Wait(2);

  // The file has arrived, so the end of the download has had its chance to touch the cell. The
  // lock below shows that it did not open level 5.
  ASSERT_TRUE(LevelConfigUtilities::IsLevelDownloaded(Special(1)));
  EXPECT_EQ(Look(5), "grey lock");
  Press("Level 5");
  EXPECT_FALSE(IsShown("SelectLevelBox"));
}

TEST_F(LevelSelection, ACellWithoutItsPreviewWaitsInertAndFillsInWhenTheNetworkReturns) {
  StartAtHome();
  drive->SetNetwork(false);
  // Level 1's cell, which was open, now stands for a locked level whose preview is not on disk.
  LevelData locked = *LevelConfigUtilities::GetLevelBundleByShowId(19);
  std::filesystem::remove(std::filesystem::path(locked.LocalPath()).replace_filename(locked.previewImageId));
  Cell(1)->SetData(locked);
  drive->Frames(2);
  EXPECT_EQ(Look(19), "waiting") << "a finished card at once, not a spinner";
  Press("Level 19");
  EXPECT_FALSE(IsShown("SelectLevelBox"));
  // Long enough for several of the tries that come every three seconds, none of which may bring up
  // the spinner or a second line in the log.
  drive->Wait(10);
  EXPECT_EQ(Look(19), "waiting") << "no spinner between the tries either";
  // Not a fault of the game's, and said once.
  const std::string line = "Cannot download " + locked.previewImageId;
  EXPECT_EQ(log.Count(line, Log::Level::Info), 1);
  EXPECT_EQ(log.Count(line, Log::Level::Warning), 0);

  drive->SetNetwork(true);
  // Longer than the three seconds between tries, so the cell recovers by itself, without a tap or
  // a reload.
  drive->Wait(4);
  EXPECT_EQ(Look(19), "grey lock");
}

TEST_F(LevelSelection, ADamagedListOfPiecesCountsAsOnTheBoard) {
  StartAtHome(3);
  ASSERT_EQ(LevelConfigUtilities::GetLevelBundleByShowId(2)->pieceCount, 9);
  DataLevelSave::SetCompleteLevel(2, false);
  // One piece counts out of four entries: the second 9 is a repeat, 999 is beyond the nine pieces
  // and abc is no number. 1 of 9 makes 11%.
  DataLevelSave::SetSaveLevel(2, "9,9,999,abc,");
  Reopen();
  EXPECT_EQ(Look(2), "colour 11%");
  Press("Level 2");
  EXPECT_EQ(TextOf("donePiece"), "1/9");
  Press("playBtn");
  WaitForScene(SceneName::GAME_PLAY);
  // The board counts the damaged list just as the cell and the panel do.
  EXPECT_EQ(TextOf("numberPiece"), "1/9");
}

TEST_F(LevelSelection, VideosOpenASpecialPictureOneByOne) {
  Launch(kWithAds);
  StartAtHome();
  Press("collection1");
  Press("Level 4");
  // Its board may still be on its way, and the cell takes taps once the download's sign has faded.
  ASSERT_TRUE(drive->WaitUntil([] { return !Cell(4)->downloadBtn->Node().IsActive(); }));
  ASSERT_EQ(Look(4), "grey x2");

  drive->SetNetwork(false);
  Press("Level 4");
  EXPECT_EQ(Notice(), "Load Ads Fail!\nTry again later!");
  EXPECT_EQ(Look(4), "grey x2");
  // The network has to be back before WatchVideo, which starts by giving a video time to load.
  drive->SetNetwork(true);

  WatchVideo("Level 4");
  // The first of the two videos lowers the mark from x2 to the sign for a single one; the second
  // opens the level without another tap.
  EXPECT_EQ(Look(4), "grey video");
  WatchVideo("Level 4");
  WaitForScene(SceneName::GAME_PLAY);
  EXPECT_EQ(UseProfile::levelSelected->levelId, Special(4).levelId);
}

TEST_F(LevelSelection, TheGridOpensAtThePlayerAndFollowsTheWindow) {
  StartAtHome(19);
  drive->Wait(1);
  // Level 19 opens the two-column grid at row 8, whose first cell is 8 * 2 + 1 = 17, so cells far
  // above it are not there.
  EXPECT_TRUE(Cell(17) && Cell(19));
  EXPECT_FALSE(Cell(1) || Cell(16));

  Screen::Resize({1440, 1920});
  drive->Wait(1);
  // At 1440 there are three columns of 480, and 16, 17 and 18 fill one row, as 5 * 3 + 1 = 16. In
  // two columns 16 and 18 would lie in different rows.
  EXPECT_EQ(Cell(16)->Node().Parent(), Cell(18)->Node().Parent());
  EXPECT_EQ(Cell(16)->Node().Size(), Vec2(480));
}

TEST_F(LevelSelection, EmptyListsMakeAnEmptyGrid) {
  StartAtHome();
  GameController::Instance()->configController->AssignList({});
  // The grid is built anew from the empty lists; the switch to the special collection then has to
  // cope with an empty one as well.
  Reopen();
  Press("collection1");
  EXPECT_FALSE(IsShown("Cell 0"));
}

}  // namespace
}  // namespace pelmora

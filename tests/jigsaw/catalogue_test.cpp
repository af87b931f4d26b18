/*
 * Checks how level lists are merged, numbered, refused and replaced, and how boards near the
 * player are fetched ahead of need. The fixture writes lists and boards into the game's cache
 * folder before launch, and a local web server plays the host and records each request. Which
 * boards are missing on disk, and in what order they are asked for, is how the preload tests see
 * the preloader at work. Progress is set by hand after launch and before the catalogue is ready,
 * so the first sweep already uses it.
 */
#include <gmock/gmock.h>

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/io/files.h"
#include "game_support/hosted_game_test.h"
#include "jigsaw/catalogue/config_controller.h"
#include "jigsaw/content/level_preload.h"
#include "jigsaw/content/static_controller.h"

namespace pelmora {
namespace {

using testing::ElementsAre;
using Levels = LevelConfigUtilities;

/// A level list whose boards are named "board<id>".
std::string ListOf(int firstId, int count) {
  // The value starts as null and becomes an array at the first push, so a count of 0 would give a
  // null list, which the reader refuses. ListOf(70, 2) names board70 and board71.
  nlohmann::json levels;
  for (int id = firstId; id < firstId + count; ++id)
    levels.push_back({{"levelId", id}, {"fileId", fmt::format("board{}", id)}});
  return nlohmann::json{{"levelList", levels}}.dump();
}

class LevelCatalogue : public HostedGameTest {
 protected:
  void WaitForCatalogue() {
    // The game controller does not exist in the first frames, so it is tested before its config is
    // asked for.
    ASSERT_TRUE(drive->WaitUntil(
        [] { return GameController::Instance() && GameController::Instance()->configController->IsConfigInit(); }));
  }

  /// A whole board, which the cache keeps.
  static Bytes ABoard() {
    // Takes the first board of the packaged list, because made-up bytes would not pass for a
    // board.
    const nlohmann::json list = nlohmann::json::parse(ReadFile(Paths::Content() / "files/varnel_normal"));
    return ReadFile(Paths::Content() / "files" / list.get<ConfigData>().levelList.front().fileId);
  }

  /// Thirty levels and one of the editor's, with every board that the preload may want on disk but 3 to 6, which the
  /// web server answers whole unless a test says otherwise.
  void KeepAllButBoardsThreeToSix() {
    WriteFile(folder / "data/Static/varnel_normal", ListOf(1, 30));
    WriteFile(folder / "data/Static/varnel_editor", ListOf(1001, 1));
    // With level 8 unlocked the window runs from 3 to 18, so only 3, 4, 5 and 6 are left to fetch.
    // The files are empty, since for the preload it is enough that they exist.
    for (const int id : {1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 1001})
      WriteFile(folder / fmt::format("data/Static/board{}", id), "", Durability::Cached);
    web.Serve("*", {.body = ABoard()});
  }

  /// The boards that the web server was asked for, in order.
  std::vector<int> BoardsAskedFor() const {
    std::vector<int> ids;
    for (const TestHttpServer::Request& request : web.Requests()) {
      // The six characters of "/board" are cut off, so "/board18" gives 18. Requests for lists are
      // passed over.
      if (request.path.starts_with("/board")) ids.push_back(std::stoi(request.path.substr(6)));
    }
    return ids;
  }
};

TEST(Catalogue, NumbersLevelsByPositionAndLetsEditorChoiceYield) {
  const auto level = [](int id, LevelType type) { return LevelData{.levelId = id, .levelType = type}; };
  using enum LevelType;
  const Catalogue catalogue = Catalogue::Merge(
      {level(9, Normal), level(2, Normal)}, {level(2, EditorChoice), level(5001, EditorChoice), level(4, EditorChoice)},
      {level(5001, Story), level(5002, Story)});
  // The merged list is sorted by id, and an editor's level gives way to a normal or story level of
  // the same id: 2 stays normal and 5001 becomes a story.
  EXPECT_THAT(catalogue.all, ElementsAre(level(2, Normal), level(4, EditorChoice), level(9, Normal), level(5001, Story),
                                         level(5002, Story)));
  // The shown number is the place in the list as it was given, not in the merged one. So 9 is
  // first of the normal levels, 4 is still third of the editor's, and 5001 keeps its second place
  // there. 5002 is in neither list and gets -1.
  for (const auto& [id, shown] : {std::pair{9, 1}, {2, 2}, {4, 3}, {5001, 2}, {5002, -1}})
    EXPECT_EQ(catalogue.ShowLevel(id), shown) << id;
}

TEST(Catalogue, RefusesListsOfTheWrongShape) {
  for (const char* text : {"[]", "{}", R"({"levelList": null})", R"({"levelList": {}})", R"({"levelList": [null]})",
                           R"({"levelList": [{"levelId": "1"}]})", R"({"levelList": [{"levelId": 1e40}]})",
                           R"({"levelList": [{"fileId": 7}]})"}) {
    EXPECT_ANY_THROW(nlohmann::json::parse(text).get<ConfigData>()) << text;
  }
  // Even a well-formed list is refused when it holds 10001 levels.
  EXPECT_ANY_THROW(nlohmann::json::parse(ListOf(1, 10001)).get<ConfigData>());
}

TEST(Catalogue, ThePreloadWindowStaysInsideTheList) {
  // The window reaches five levels back and ten ahead, cut to the list: 98 of 100 gives 93 to 100.
  // An empty list gives a range that ends before it begins. From the largest int both ends land on
  // 20, so adding ten must not overflow.
  EXPECT_EQ(PreloadWindow(1, 100), (LevelRange{1, 11}));
  EXPECT_EQ(PreloadWindow(98, 100), (LevelRange{93, 100}));
  EXPECT_EQ(PreloadWindow(1, 0), (LevelRange{1, 0}));
  EXPECT_EQ(PreloadWindow(std::numeric_limits<int>::max(), 20), (LevelRange{20, 20}));
}

TEST_F(LevelCatalogue, UnreadableListsFallBackToFreshlyUnpackedDefaults) {
  // The chosen list is broken JSON and the cached default has the wrong shape, so falling back to
  // the default's name is not enough: its file must be unpacked anew.
  WriteFile(folder / "data/Static/custom", "{");
  WriteFile(folder / "data/Static/varnel_normal", "{}");
  LaunchHosted();
  UseProfile::SetCurrentNormalConfig("custom");
  WaitForCatalogue();
  EXPECT_EQ(UseProfile::CurrentNormalConfig(), "varnel_normal");
  EXPECT_EQ(Levels::GetLevelBundleByShowId(1)->levelType, LevelType::Normal);
  EXPECT_EQ(Levels::GetLevelBundleByRealId(1001)->levelType, LevelType::EditorChoice);
  EXPECT_FALSE(Levels::GetLevelBundleByShowId(0) || Levels::GetLevelBundleByShowId(Levels::MaxLevel() + 1));
}

TEST_F(LevelCatalogue, RemoteConfigSwapsTheListsAndOneThatCannotBeFetchedFallsBack) {
  web.Serve("/spring", {.body = ListOf(70, 2)});
  // Nothing is served for "missing", so the editor's list goes back to the default while the
  // normal list still changes to the served one.
  LaunchHosted({{"level_normal_config", "spring"}, {"level_editor_config", "missing"}});
  ASSERT_TRUE(drive->WaitUntil([] { return Levels::MaxLevel() == 2; }));
  // The list holds 70 and 71, so id 71 is shown as level 2.
  EXPECT_EQ(Levels::GetLevelBundleByRealId(71)->ShowLevel(), 2);
  EXPECT_EQ(UseProfile::CurrentNormalConfig(), "spring");
  EXPECT_EQ(UseProfile::CurrentEditorConfig(), "varnel_editor");
  EXPECT_TRUE(StaticController::Instance()->IsDefaultResource("spring"));
}

TEST_F(LevelCatalogue, AReturningPlayersListsAreCheckedOnlyAtHome) {
  web.Serve("/spring", {.body = ListOf(70, 2)});
  LaunchHosted({{"level_normal_config", "spring"}});
  UseProfile::SetNewUser(false);
  StartOnBoard();
  EXPECT_EQ(web.Count("/spring"), 0);
  // The scene is switched by hand, as the check for new lists waits for it. Until then the server
  // must not have been asked.
  GameController::Instance()->currentScene = SceneType::MainHome;
  EXPECT_TRUE(drive->WaitUntil([] { return Levels::MaxLevel() == 2; }));
}

TEST_F(LevelCatalogue, BoardsNearThePlayerArePreloadedOneAtATimeAndFailuresAreTriedAgain) {
  WriteFile(folder / "data/Static/varnel_normal", ListOf(1, 30));
  WriteFile(folder / "data/Static/varnel_editor", ListOf(1001, 1));
  // Of the boards in reach only 2, 3, 18 and 1001 are missing. Level 8 makes the window 3 to 18,
  // which leaves 2 out for now.
  for (const int id : {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
    WriteFile(folder / fmt::format("data/Static/board{}", id), "", Durability::Cached);
  const Bytes board = ABoard();
  web.Serve("*", {.body = board});
  web.Serve("/board3", {.status = 500});
  LaunchHosted();
  // A returning player, who goes home: the loading screen would fetch the empty first board again and again.
  Store::SetInt("FIRST_TIME_INSTALL", 0);
  Store::SetInt("Level_1", 1);
  UseProfile::SetLevelUnlock(8);
  WaitForCatalogue();
  drive->Wait(2.9);
  // Board 3 is answered with an error. It stands alone at first, and in the next minute the pass
  // goes on to 18 and the editor's 1001 without trying 3 again.
  EXPECT_THAT(BoardsAskedFor(), ElementsAre(3));
  drive->Wait(60);
  EXPECT_THAT(BoardsAskedFor(), ElementsAre(3, 18, 1001));
  EXPECT_EQ(ReadFile(folder / "data/Static/board18"), board);

  // Level 7 moves the window to 2 to 17, so the next sweep asks for 2 and gives the failed 3
  // another try.
  UseProfile::SetLevelUnlock(7);
  drive->Wait(300);
  EXPECT_THAT(BoardsAskedFor(), ElementsAre(3, 18, 1001, 2, 3));
}

TEST_F(LevelCatalogue, ABoardThatTricklesHoldsUpNoOther) {
  KeepAllButBoardsThreeToSix();
  // The body is held from its first byte and let out by Release, one byte at a time, so the
  // download is neither finished nor still.
  web.Serve("/board3", {.body = ABoard(), .holdAfter = 0});
  LaunchHosted();
  UseProfile::SetLevelUnlock(8);
  WaitForCatalogue();
  const Ref<StaticController> cache = StaticController::Instance();
  const auto onDisk = [&](int id) { return cache->IsResourceExist(fmt::format("board{}", id)); };
  // A byte every two seconds: never still for as long as the watchdog waits.
  for (int tick = 0; tick < 15 && !(onDisk(4) && onDisk(5) && onDisk(6)); ++tick) {
    drive->Wait(2);
    web.Release(1);
  }
  EXPECT_TRUE(onDisk(4) && onDisk(5) && onDisk(6)) << "the next three are fetched ahead";
  std::vector<int> window = BoardsAskedFor();
  // The start may also ask for the first board, which is packaged as an empty file here.
  std::erase(window, 1);
  EXPECT_THAT(window, testing::IsSupersetOf({3, 4, 5, 6}));
  // Board 3 was asked for first, so the others did overtake a download that was already running.
  EXPECT_EQ(window.front(), 3);
}

TEST_F(LevelCatalogue, TricklingBoardsGiveTheirPlacesUpAndWaitForTheNextSweep) {
  KeepAllButBoardsThreeToSix();
  for (const int id : {3, 4, 5}) web.Serve(fmt::format("/board{}", id), {.body = ABoard(), .holdAfter = 0});
  LaunchHosted();
  UseProfile::SetLevelUnlock(8);
  WaitForCatalogue();
  const Ref<StaticController> cache = StaticController::Instance();
  const auto onDisk = [&](int id) { return cache->IsResourceExist(fmt::format("board{}", id)); };
  const auto asked = [&](int id) { return web.Count(fmt::format("/board{}", id)); };
  // A byte every two seconds: never still for as long as the watchdog waits, and never near the end either.
  for (int waited = 0; waited < 60 && !onDisk(6); waited += 2) {
    drive->Wait(2);
    web.Release(1);
  }
  EXPECT_TRUE(onDisk(6)) << "the three slow ones gave their places up";
  EXPECT_FALSE(onDisk(3) || onDisk(4) || onDisk(5));

  // The host recovers, while the connections that it has open go on trickling. The pass rests all the same.
  for (const int id : {3, 4, 5}) web.Serve(fmt::format("/board{}", id), {.body = ABoard()});
  drive->Wait(240);
  // One request for each of the three so far, although the host would now answer them at once.
  EXPECT_EQ(asked(3) + asked(4) + asked(5), 3) << "nothing is asked for again before the next sweep";
  drive->Wait(90);
  EXPECT_TRUE(onDisk(3) && onDisk(4) && onDisk(5)) << "the next sweep has them";
  // The next sweep asks once more for each, which makes two requests apiece.
  EXPECT_EQ(asked(3) + asked(4) + asked(5), 6);
}

TEST_F(LevelCatalogue, TheLocalServicesDeliverTheBoardsThatAreNotPackaged) {
  StartOnBoard();
  // The last of the editor's boards must be missing at the start, or the wait below would prove
  // nothing about delivery.
  EXPECT_FALSE(Levels::IsLevelDownloaded(Levels::EditorChoiceLevelList().back()));
  EXPECT_TRUE(drive->WaitUntil(
      [] { return std::ranges::all_of(Levels::EditorChoiceLevelList(), Levels::IsLevelDownloaded); }, 120));
  EXPECT_TRUE(Levels::IsLevelDownloaded(*Levels::GetLevelBundleByShowId(9)));
}

}  // namespace
}  // namespace pelmora

/*
 * Follows the loading screen from launch to the first scene, and the start of the online services
 * beside it. The tests arrange the network, the packaged archive, the web host or the services'
 * faults, let game time pass through `drive`, and then read the loading text, the scene, the log
 * or the events sent. Two of them share a package that lacks level 1's board. The last runs
 * separate game processes over one folder, so that stored days carry over.
 */
#include <gmock/gmock.h>

#include "app/game_services.h"
#include "app/names.h"
#include "app/use_profile.h"
#include "engine/io/archive.h"
#include "engine/io/localization.h"
#include "engine/ui/scene_fader.h"
#include "game_support/drive_process.h"
#include "game_support/hosted_game_test.h"
#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/level.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "jigsaw/content/static_controller.h"
#include "platform/local/faults.h"
#include "services/analytics/analytics_controller.h"

namespace pelmora {
namespace {

using testing::IsEmpty;
using testing::SizeIs;
using StartUp = HostedGameTest;

TEST_F(StartUp, AFirstLaunchWithNoNetworkUnpacksTheArchiveAndOpensLevelOne) {
  options.game.isOffline = true;
  Launch("");
  drive->Wait(0.5);
  for (const char* label : {"LOADING .", "LOADING .."}) {
    EXPECT_EQ(TextOf("txtLoading"), label);
    drive->Wait(1);
  }
  WaitForScene(SceneName::GAME_PLAY);
  EXPECT_EQ(GamePlayController::Instance()->level->bundle.levelId, 1);
  EXPECT_EQ(GamePlayController::Instance()->level->lsDataGoalsPost.size(), 6u);
  EXPECT_FALSE(UseProfile::IsFirstTimeInstall());

  // Comparing whole sets also catches a stray file in the folder, which looking for each expected
  // name would miss.
  std::set<std::string> files;
  for (const auto& file : std::filesystem::directory_iterator(folder / "data/Static"))
    files.insert(file.path().filename());
  EXPECT_THAT(files, testing::UnorderedElementsAreArray(LevelConfigUtilities::DefaultAssetList));
  EXPECT_EQ(StaticController::Instance()->defaultResourceList(), files);
}

TEST_F(StartUp, AReturningPlayerGoesHomeAfterTwoSecondsWithoutAFade) {
  Launch();
  // The marks go in before `WaitUntil` lets time pass, so that the loading screen finds a player
  // who has already won level 1.
  Store::SetInt("FIRST_TIME_INSTALL", 0);
  Store::SetInt("Level_1", 1);
  ASSERT_TRUE(drive->WaitUntil([] { return Scenes::CurrentName() == SceneName::HOME_SCENE; }));
  EXPECT_GE(Clock::Time(), 2);
  EXPECT_FALSE(SceneFader::IsFading());
}

TEST_F(StartUp, ADamagedPackageIsReportedAfterOneMoreTry) {
  const std::filesystem::path packaged = folder / "packaged";
  std::filesystem::create_directory(packaged);
  for (const auto& entry : std::filesystem::directory_iterator(Paths::Packaged())) {
    std::filesystem::create_symlink(entry, packaged / entry.path().filename());
  }
  WriteFile(packaged / "DefaultAsset.tgz", PackArchive({{"varnel_normal", R"({"levelList": null})"}}));
  Paths::SetPackaged(packaged);
  options.game.isOffline = true;
  Launch();
  drive->Wait(10);
  EXPECT_THAT(TextOf("txtLoading"), testing::HasSubstr("could not be loaded"));
  // The first and the last match are the same, so the message does not stand in the log twice,
  // even with the second try.
  EXPECT_EQ(log.Text().find("Init Default Data"), log.Text().rfind("Init Default Data"));
}

/// Packages the game without level 1's board, and gives the board's id.
std::string PackageWithoutTheFirstBoard(const std::filesystem::path& packaged) {
  std::filesystem::create_directory(packaged);
  for (const auto& entry : std::filesystem::directory_iterator(Paths::Packaged())) {
    std::filesystem::create_symlink(entry, packaged / entry.path().filename());
  }
  std::vector<ArchiveEntry> entries = UnpackArchive(ReadFile(Paths::Packaged() / "DefaultAsset.tgz"));
  const auto list = std::ranges::find(entries, std::string("varnel_normal"), &ArchiveEntry::name);
  // An `ASSERT_NE` cannot be used here: it returns without a value, and this function returns a
  // string.
  EXPECT_NE(list, entries.end());
  const std::string board = nlohmann::json::parse(list->contents)["levelList"][0]["fileId"];
  // Only the board's own entry goes. The list still names it, so the game knows which file it
  // lacks and can ask the host for it by this id.
  EXPECT_EQ(std::erase_if(entries, [&](const ArchiveEntry& entry) { return entry.name == board; }), 1u);
  // This name is a link to the real archive, and a write that follows links would change that one.
  std::filesystem::remove(packaged / "DefaultAsset.tgz");
  WriteFile(packaged / "DefaultAsset.tgz", PackArchive(entries));
  Paths::SetPackaged(packaged);
  return board;
}

TEST_F(StartUp, AFirstLaunchWithoutLevelOnesBoardSaysSoAndFetchesItOnceOnline) {
  PackageWithoutTheFirstBoard(folder / "packaged");
  options.game.isOffline = true;
  Launch();
  drive->Wait(10);
  EXPECT_EQ(TextOf("txtLoading"), Localization::Get("first_level_failed"));
  EXPECT_TRUE(log.Has("Init load fail"));
  // Nothing is pressed here: the network's return alone has to fetch the board and open the level.
  drive->SetNetwork(true);
  WaitForScene(SceneName::GAME_PLAY);
  EXPECT_EQ(GamePlayController::Instance()->level->bundle.levelId, 1);
}

TEST_F(StartUp, AFirstBoardWhoseHostFailsComesSoonAfterItRecovers) {
  const std::string board = PackageWithoutTheFirstBoard(folder / "packaged");
  // The host answers, but with an error. That calls for another text than the offline test above
  // expects, since the player's own connection works.
  web.Serve("/" + board, {.status = 503});
  LaunchHosted();
  drive->Wait(100);
  EXPECT_EQ(TextOf("txtLoading"), Localization::Get("first_level_host_failed")) << "the player is online";
  // More than one request shows that the game keeps trying by itself.
  EXPECT_GT(web.Count("/" + board), 1);

  web.Serve("/" + board, {.body = ReadFile(Paths::Content() / "files" / board)});
  // After a hundred seconds of failures, the pause between tries must still be short enough for
  // the board to open within 12 seconds of the recovery.
  EXPECT_TRUE(drive->WaitUntil([] { return Scenes::CurrentName() == SceneName::GAME_PLAY; }, 12));
}

TEST_F(StartUp, TheServicesStartWhenTheNetworkComesWithinAMinute) {
  options.game.isOffline = true;
  LaunchHosted();
  // The network comes back at 40 seconds, inside the minute, and the checks follow at about 65. By
  // then a time-out at 60 would have left its line in the log, so its absence shows that the wait
  // had ended in time.
  drive->Wait(40);
  EXPECT_THAT(Events("social", "activate_app"), SizeIs(1)) << "does not wait for the network";
  EXPECT_FALSE(AnalyticsController::FirebaseInitialized());
  drive->SetNetwork(true);
  drive->Wait(25);
  EXPECT_TRUE(log.Has("Remote data loaded and ready"));
  EXPECT_FALSE(log.Has("Check Firebase dependencies"));
  EXPECT_TRUE(GameServices::Instance().SendToken);
  // This installation's token is the folder that its messages are put in.
  EXPECT_FALSE(log.Has((folder / "data/push").string())) << "a token lets anyone who reads the log message the player";
  EXPECT_EQ(UseProfile::DaysPlayed(), 2)
      << "the loading screen had ended the first launch, so it counts from yesterday";

  WriteFile(folder / "data/push/hello", "Come back!");
  EXPECT_TRUE(drive->WaitUntil([&] { return log.Has("Received a new message"); }));
}

TEST_F(StartUp, TheServicesDoNotStartLate) {
  options.game.isOffline = true;
  LaunchHosted();
  // Just past the minute, so the wait for the network has been given up.
  drive->Wait(61);
  // Said, but not as a warning: the player chose to play offline, and the game plays on as it should.
  const std::string timedOut = "Check Firebase dependencies: The operation has timed out.";
  EXPECT_EQ(log.Count(timedOut, Log::Level::Info), 1);
  EXPECT_EQ(log.Count(timedOut, Log::Level::Warning), 0);
  drive->SetNetwork(true);
  drive->Wait(5);
  EXPECT_FALSE(AnalyticsController::FirebaseInitialized());
  // The network is back by now, so a late start would have asked the host for its settings.
  EXPECT_EQ(web.Count("/config.json"), 0);
}

TEST_F(StartUp, TheGamePlaysOnWhenTheServicesFailToStart) {
  LaunchHosted();
  // The two faults are independent: the first gives the Firebase warning, the second the Facebook
  // one. Neither may keep the board from opening.
  platform::Faults::Current() = {.dependencies = true, .socialStart = true};
  StartOnBoard();
  EXPECT_EQ(log.Count("Check Firebase dependencies: Could not resolve all Firebase dependencies: UnavailableOther",
                      Log::Level::Warning),
            1);
  EXPECT_TRUE(log.Has("Failed to Initialize the Facebook SDK"));
  EXPECT_EQ(web.Count("/config.json"), 0);
  EXPECT_THAT(Events("social", "activate_app"), IsEmpty());
  // A level has been started by now, yet no event about it goes out.
  EXPECT_THAT(Events("attribution", "start_level"), IsEmpty());
}

TEST_F(StartUp, TheGamePlaysOnWhenTheHostsNeverAnswer) {
  // The host holds its answer back from the first byte on. Such a request hangs where a refused
  // one would fail at once, so the game gets on only if it stops waiting by itself.
  for (const char* path : {"*", "/config.json", "/country.json"}) web.Serve(path, {.body = "{}", .holdAfter = 0});
  Launch(HostedSettings("[ads]\nfill = false\n"));
  StartOnBoard();
  EXPECT_TRUE(UseProfile::IsTrackedPremission()) << "the consent flow timed out";
  EXPECT_EQ(Solve(*drive, 1), 1);
}

TEST_F(StartUp, EachCalendarDayWithALaunchCountsOnce) {
  // Days go by the calendar, not by hours. The second launch comes three hours after the first but
  // on a new date, so both numbers rise; the third falls on that same date and changes nothing. By
  // 9 March the game has been launched on 3 dates, while `retention` gives the 8 days since 1
  // March.
  const struct {
    const char* date;
    int daysPlayed, retention;
  } kLaunches[] = {{"2026-03-01T22:00:00", 1, 0},
                   {"2026-03-02T01:00:00", 2, 1},
                   {"2026-03-02T23:00:00", 2, 1},
                   {"2026-03-09T09:00:00", 3, 8}};
  for (const auto& launch : kLaunches) {
    // Each launch is a process of its own over the same folder, so the count has to survive in the
    // store.
    DriveProcess game(folder.Path(), kQuietSettings, {"--date", launch.date});
    game.Run("wait 1.2");
    const std::vector<nlohmann::json> sent = Events("analytics", "user_property");
    // The lines below reach back to the third event from the end. Counting from the end finds the
    // latest launch's values even when events of earlier launches stand before them.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent.rbegin()[1].at("days_played"), std::to_string(launch.daysPlayed)) << launch.date;
    EXPECT_EQ(sent.rbegin()[2].at("retent_type"), std::to_string(launch.retention)) << launch.date;
  }
}

}  // namespace
}  // namespace pelmora

/*
 * Checks the points for a level, how the player's total and the season's version move together,
 * and what callers hear when the back-end fails. The fixture wins levels and fetches the list
 * through the game's own controller, then waits for the exchanges to end. What was posted is read
 * back through a separate Account. Where a test needs a certain season or certain answers, it
 * launches the device against a server of its own.
 */
#include "jigsaw/board/data_level_save.h"
#include "online_test.h"
#include "server/local_services.h"
#include "support/test_http_server.h"

namespace pelmora {
namespace {

TEST(LevelPointTest, TheFirstRuleThatAppliesDecides) {
  // The rows set one rule against another: 35 pieces raise 10 to 12, an editor's choice stays at
  // 10 even with 100, an ad gives 15 whatever the pieces, and premium gives 30 over ads and story
  // together.
  const struct {
    int pieces;
    bool isAds, isPremium;
    LevelType type;
    int points;
  } cases[] = {
      {34, false, false, LevelType::Normal, 10},        {35, false, false, LevelType::Normal, 12},
      {100, false, false, LevelType::EditorChoice, 10}, {100, true, false, LevelType::Normal, 15},
      {30, false, false, LevelType::Story, 15},         {1, true, true, LevelType::Story, 30},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IqLeaderboard::CalculateLevelPoint(c.pieces, c.isAds, c.isPremium, c.type), c.points) << c.pieces;
  }
}

class LeaderboardTest : public OnlineTest {
 protected:
  /// An id that the catalogue does not know, and so is worth 10.
  void WinALevel() {
    // The counter goes up first, so each win is of a new level: 901, then 902. The same id twice
    // would not be a second level.
    GameController::Instance()->saveController->SetLevelComplete(++lastWon_);
    Board().CalculatePointOnWin(1, false, false, LevelType::Normal);
    Settle();
  }

  /// "ok" or "fail" for each callback that ran.
  std::string Fetch() {
    // The words are added on, so a callback that runs twice gives "okok" and fails the comparison.
    std::string outcome;
    Board().FetchLeaderboardData([&] { outcome += "ok"; }, [&] { outcome += "fail"; });
    Settle();
    return outcome;
  }

 private:
  int lastWon_ = 900;
};

TEST_F(LeaderboardTest, ANewAccountsPointsSurviveEveryStateOfTheVersion) {
  LaunchDevice();
  StartOnBoard();
  const Account account(kDeviceId);
  WinALevel();
  EXPECT_EQ(account.Points(), 10);
  // The version goes from -2 after the first win to -1 after another Init and to 0 after the
  // second win. The total must grow from 10 to 20 and lose nothing on the way.
  EXPECT_EQ(UseProfile::IqLeaderboardVersion(), -2);

  GameController::Instance()->leaderboardController->Init();
  Settle();
  EXPECT_EQ(UseProfile::IqLeaderboardVersion(), -1);

  WinALevel();
  EXPECT_EQ(UseProfile::IqLeaderboardVersion(), 0);
  EXPECT_EQ(UseProfile::IqPoint(), 20);
  EXPECT_EQ(account.Points(), 20);
  EXPECT_EQ(DataLevelSave::PointLevel, 10);
  EXPECT_EQ(DataLevelSave::LocalPoint, 20);
}

TEST_F(LeaderboardTest, AReadReconcilesTheTotalWithTheSeason) {
  // This back-end starts a new season for the statistic and keeps its data in the test's own
  // folder.
  const server::LocalServices services({.dataDir = folder / "server", .newSeason = "lb_iq"});
  LaunchDevice("backend = '" + services.Address() + "'");
  StartAtHome();
  const Account account(kDeviceId);
  // In order, since the back-end keeps what was posted. Its version is 1.
  const struct {
    int version, total, totalAfter, postedAfter;
  } cases[] = {
      {1, 0, 0, -1},   // nothing to post
      {0, 50, 0, -1},  // last season's total
      {2, 50, 0, -1},  // a season that the back-end does not know, unranked
      {-2, 30, 30, 30}, {-1, 40, 40, 40},
      {1, 60, 60, 60},  {2, 10, 60, 60},  // the same, ranked: the posted total is taken
  };
  // A later case builds on what an earlier one posted. The last has a total of 10 in the game but
  // finds 60 posted by the case before it, and takes the 60; moved to the front it would end at 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("version {}, total {}", c.version, c.total));
    UseProfile::SetIqLeaderboardVersion(c.version);
    UseProfile::SetIqPoint(c.total);
    EXPECT_EQ(Fetch(), "ok");
    EXPECT_EQ(UseProfile::IqLeaderboardVersion(), 1);
    EXPECT_EQ(UseProfile::IqPoint(), c.totalAfter);
    EXPECT_EQ(account.Points(), c.postedAfter);
  }
}

TEST_F(LeaderboardTest, EachFailureReachesTheCallerOnce) {
  // Nothing is served at first, so the login itself fails. The answers are added step by step, and
  // each lets the game get one exchange further.
  TestHttpServer backend;
  LaunchDevice("backend = '" + backend.Url() + "'");
  StartAtHome();
  const auto postError = [&](int version) {
    UseProfile::SetIqLeaderboardVersion(version);
    std::string errors;
    // The error may come as null, which is told apart as "no record". Errors are added on, so a
    // second call would show.
    Board().SyncPointWithServer(nullptr, [&](const auto& error) {
      errors += error ? fmt::format("{} {}", error->code, error->message) : "no record";
    });
    Settle();
    return errors;
  };
  EXPECT_EQ(postError(0), "1039 Login Error When Sync Point");
  EXPECT_EQ(postError(-1), "no record");

  backend.Serve("/backend/login", {.body = R"({"playerId": "P", "ticket": "T", "newlyCreated": false})"});
  EXPECT_EQ(Fetch(), "fail") << "it only logs in";
  EXPECT_EQ(Fetch(), "fail") << "there is no top list";
  backend.Serve("/backend/get-leaderboard", {.body = R"({"version": 0, "entries": [
      {"playerId": "Q", "position": 0, "value": 5, "profile": {"locations": [{}]}}]})"});
  EXPECT_EQ(Fetch(), "ok") << "only the list around the player is missing";
  ASSERT_EQ(Board().Leaderboard().size(), 1u);
  // The one location in the profile is an empty object, for which the entry falls back to the
  // United States.
  EXPECT_EQ(Board().Leaderboard()[0].CountryCode, platform::Country::UnitedStates);

  drive->SetNetwork(false);
  EXPECT_EQ(postError(0), "2 No network");
}

}  // namespace
}  // namespace pelmora

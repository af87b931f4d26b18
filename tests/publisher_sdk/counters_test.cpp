/*
 * Moves the engine's date by hand and checks the session, retention and resource records that
 * reach the test server, with the stored counters behind them. Records are sent in the background,
 * so each test waits or quits before it looks.
 */
#include "engine/core/clock.h"
#include "sdk_test.h"

namespace publisher_sdk {
namespace {

using namespace testing;
using engine::Clock;

using SdkCounters = SdkTest;

TEST_F(SdkCounters, EachStretchOfPlayIsOneSessionRecord) {
  Launch();
  const auto play = [&](double seconds) {
    world->SetFocus(true);
    Clock::SkipDate(seconds);
    world->SetFocus(false);
    // Time away, which begins before the record's thread gets to run.
    Clock::SkipDate(1000);
    Wait(1);
  };
  // These three days pass before the first stretch and must appear in no session time.
  Clock::SkipDate(3 * kDay);
  play(0);
  play(4);
  play(5);
  PassLevel(8);
  play(600);
  Restart();
  world->SetFocus(false);
  world->SetFocus(true);
  Clock::SkipDate(20);
  Quit();

  // Stretches of 0 and 4 s are too short to be recorded, while 5 s is enough. Quit closes the 20 s
  // stretch without a loss of focus. Only the restart raises the session id.
  EXPECT_THAT(Values("/session-log", "sessionTime"), ElementsAre(5, 600, 20));
  EXPECT_THAT(Values("/session-log", "sessionId"), ElementsAre(1, 1, 2));
  EXPECT_THAT(Values("/session-log", "level"), ElementsAre(0, 8, 8));
  EXPECT_THAT(Values("/session-log", "gameMode"), Each("USER_TOTAL_TIME"));
  EXPECT_EQ(Stored("Session_Count"), 2);
  EXPECT_EQ(Stored("DwhSessionLogapp_id"), 3);
}

TEST_F(SdkCounters, StopAtTheirLimit) {
  // All three counters start at the largest 32-bit int, where one more would overflow; they stay
  // there, and the session is still sent.
  WriteStoreFile(R"({"Reward_Ad_Count":"2147483647","DwhAdsLogapp_id":"2147483647","Session_Count":"2147483647"})");
  Launch();
  DWHLog::Log().AdsLog(1, AdType::Reward, "hint");
  world->SetFocus(true);
  Clock::SkipDate(30);
  world->SetFocus(false);
  Quit();
  for (const char* key : {"Reward_Ad_Count", "DwhAdsLogapp_id", "Session_Count"}) {
    EXPECT_EQ(Stored(key), 2147483647) << key;
  }
  EXPECT_THAT(Values("/session-log", "sessionId"), ElementsAre(2147483647));
}

TEST_F(SdkCounters, TheFirstStartOfEachLocalDayIsOneRetentionRecord) {
  constexpr double kHour = kDay / 24;
  // 10:00, 23:00, 00:30 (still the first day in UTC), two days on, and the clock set back to before the install.
  for (const double skip : {0.0, 13 * kHour, 1.5 * kHour, 2 * kDay, -9 * kDay}) {
    Clock::SkipDate(skip);
    Launch();
    StartLevel(1);
    Wait(kFlushGap);
    Quit();
  }
  // The 23:00 start is on the install day again and the last one lies before it, so neither adds a
  // record. A day before the install counts as 0 in the level log.
  EXPECT_THAT(Values("/retention-log", "day"), ElementsAre(0, 1, 3));
  EXPECT_THAT(Values("/retention-log", "localDate"), Each("2026-03-01"));
  EXPECT_THAT(Values("/level-log", "retentionDay"), ElementsAre(0, 0, 1, 3, 0));
}

TEST_F(SdkCounters, ResourcesAreSummedByKindAndSentOnce) {
  server.Serve("/resource-log", {.status = 500});
  Launch();
  for (const int amount : {10, 5}) DWHLog::Log().ResourceLog(1, FlowType::Source, "gift", "daily", "coin", amount);
  for (const int amount : {3, -3}) DWHLog::Log().ResourceLog(2, FlowType::Source, "gift", "daily", "coin", amount);
  DWHLog::Log().ResourceLog(1, FlowType::Sink, "gift", "daily", "coin", 7);
  Wait(2 * kFlushGap);
  Restart();
  Wait(kFlushGap);
  // 10 + 5 gives 15, 3 and -3 cancel out, and the Sink's 7 stays apart. The 500 answers and the
  // restart do not cause a second sending.
  EXPECT_THAT(Values("/resource-log", "amount"), UnorderedElementsAre(15, 7));
}

}  // namespace
}  // namespace publisher_sdk

/*
 * Checks how remote config values are fetched, activated, converted and kept. Reads go through
 * static getters that take a default, and a fetch is over when a shared flag says so. The tests
 * cover values of the wrong type, fetches that fail, and launches hours apart on one folder.
 */
#include "game_support/drive_process.h"
#include "game_support/hosted_game_test.h"
#include "services/remoteconfig/remote_config_controller.h"
#include "services/update/force_update_controller.h"

namespace pelmora {
namespace {

using Remote = RemoteConfigController;

class RemoteConfig : public HostedGameTest {
 protected:
  // Starts nothing itself: it waits for the flag, so a test that wants a second fetch has to clear
  // the flag first.
  void Fetch() { ASSERT_TRUE(drive->WaitUntil(Remote::IsFetchDone)); }
};

// A second reader type, to show that activating one leaves the other without values.
struct OtherReader : RemoteConfigReader<OtherReader> {};

TEST_F(RemoteConfig, ValuesAnswerOnceActivatedAndBadOnesGiveTheDefault) {
  LaunchHosted({{"yes", "Yes"},
                {"empty", ""},
                {"word", "maybe"},
                {"half", "1.5"},
                {"int", " +12 "},
                {"huge", "3000000000"},
                {"plain", 4},
                {"nan", "nan"},
                {"record", R"({"isOn": true})"}});
  drive->Wait(0.5);
  // Half a second in, the value is not yet active and the default still answers.
  EXPECT_FALSE(Remote::GetBoolConfig("yes", false));
  Fetch();
  EXPECT_TRUE(Remote::GetBoolConfig("yes", false));
  EXPECT_FALSE(OtherReader::GetBoolConfig("yes", false)) << "each reader has its own key set";
  // An empty text counts as false, not as unreadable, so the default of true is not used.
  EXPECT_FALSE(Remote::GetBoolConfig("empty", true));
  EXPECT_TRUE(Remote::GetBoolConfig("word", true));
  EXPECT_EQ(Remote::GetFloatConfig("half", 0), 1.5f);
  EXPECT_EQ(Remote::GetFloatConfig("nan", 7), 7);
  // Spaces and a plus sign are accepted, and so is a bare JSON number. "1.5" is no whole number
  // and 3000000000 exceeds the int limit of 2147483647, so both give the default.
  for (const auto& [key, value] : {std::pair{"int", 12}, {"plain", 4}, {"half", -1}, {"huge", -1}, {"absent", -1}}) {
    EXPECT_EQ(Remote::GetIntConfig(key, -1), value) << key;
  }

  ForceUpdateConfig record;
  EXPECT_TRUE(Remote::GetJsonConfig("record", record) && record.isOn);
  // An empty text fails without a log line and also resets the record, which the call before had
  // switched on.
  EXPECT_FALSE(Remote::GetJsonConfig("empty", record) || record.isOn);
  EXPECT_FALSE(log.Has("GetJsonConfig"));
  EXPECT_FALSE(Remote::GetJsonConfig("word", record));
  EXPECT_TRUE(log.Has("GetJsonConfig ForceUpdateConfig , key word, exception: "));
}

TEST_F(RemoteConfig, AFailedFetchKeepsTheOldValues) {
  LaunchHosted({{"speed", "1"}});
  Fetch();
  // Too many requests, JSON that is not an object, and a value nested 200000 deep, which must fail
  // as a fetch and not bring the game down.
  const std::pair<TestHttpServer::Answer, const char*> kFailures[] = {
      {{.status = 429}, "Fetch throttled until "},
      {{.body = "[1]"}, "Fetch failed for unknown reason"},
      {{.body = "{\"speed\":" + std::string(200000, '[') + std::string(200000, ']') + "}"}, "Fetch failed"}};
  for (const auto& [answer, line] : kFailures) {
    web.Serve("/config.json", answer);
    // Without this the wait below would end at once on the flag left by the previous fetch.
    Remote::State().isFetchDone = false;
    Remote::FetchDataNow();
    Fetch();
    EXPECT_TRUE(log.Has(line));
    EXPECT_EQ(Remote::GetIntConfig("speed", 0), 1);
  }
}

TEST_F(RemoteConfig, ALaterLaunchHasTheValuesAtOnceAndFetchesAgainOnlyAfterSixHours) {
  web.Serve("/config.json", {.body = R"({"level_editor_config": "varnel_normal"})"});
  // Overwrites the setting before anything else, so a "varnel_normal" read at the end was put
  // there by this very launch. Every call is a new process on the same folder.
  const auto play = [&](const char* date, const char* command) {
    DriveProcess game(folder.Path(), HostedSettings(), {"--date", date});
    game.Run("set current_editor_config \"varnel_editor\"");
    game.Run(command);
    game.Run("wait 3");
    return game.Get("current_editor_config");
  };
  play("2026-03-01T10:00:00", "network on");
  EXPECT_EQ(play("2026-03-01T11:00:00", "network off"), "varnel_normal");
  // At 15:59 the values fetched at 10:00 are a minute short of six hours old and are reused; at
  // 16:01 they are fetched again.
  play("2026-03-01T15:59:00", "network on");
  EXPECT_EQ(web.Count("/config.json"), 1);
  play("2026-03-01T16:01:00", "network on");
  EXPECT_EQ(web.Count("/config.json"), 2);
}

}  // namespace
}  // namespace pelmora

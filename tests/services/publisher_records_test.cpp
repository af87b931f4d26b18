/*
 * Plays the game as a separate process against a local HTTP server and checks the records it posts
 * about levels, retention and sessions. The server plays both the warehouse and the A/B gateway,
 * and keeps each request for the test to read back. Processes started on the same folder share
 * their saved state, which is how a record from an offline run can arrive in a later one.
 */
#include <gmock/gmock.h>

#include "game_support/drive_process.h"
#include "support/test_http_server.h"

namespace pelmora {
namespace {

using nlohmann::json;
using testing::Each;
using testing::IsEmpty;

/// The whole game, in a process of its own, with a warehouse and an A/B gateway that share no code with it.
class PublisherRecords : public testing::Test {
 protected:
  PublisherRecords() {
    // Answers each path that has no reply of its own; the gateway's path gets an experiment whose
    // values must come back in the records.
    server.Serve("*", {.body = "{}"});
    server.Serve("/kapigateway/abtestingservice/rmconfigs/getRemoteConfigsByFilters",
                 {.body = R"({"runningABTesting":"tray","configs":[{"name":"config1","value":4,"abTesting":true}]})"});
  }

  std::string Settings() const {
    return fmt::format("{0}[device]\nid = 'phone-1'\n[hosts]\nwarehouse = '{1}'\nab_gateway = '{1}'\n", kQuietSettings,
                       server.Url());
  }

  /// These fields of each record that was posted to `path`.
  json Received(const std::string& path, const std::vector<std::string>& keys) const {
    // Starts as an array, so that no records compare as an empty list and not as null.
    json rows = json::array();
    for (const auto& request : server.Requests()) {
      if (request.path != path) continue;
      // The body holds the record as JSON text under "data", hence two parses. A missing field
      // throws, so it cannot pass unnoticed.
      const json record = json::parse(json::parse(request.body).at("data").get<std::string>());
      json& row = rows.emplace_back();
      for (const std::string& key : keys) row.push_back(record.at(key));
    }
    return rows;
  }

  // The extra eight seconds leave room for what follows the win before a caller ends the process.
  static void WinTheFirstLevel(DriveProcess& game) {
    game.Run("solve");
    game.WaitFor("nextLv");
    game.Run("wait 8");
  }

  TempDir folder;
  TestHttpServer server;
};

TEST_F(PublisherRecords, APlayedLevelArrivesWithItsRetentionAndSession) {
  DriveProcess game(folder.Path(), Settings(), {"--date", "2026-03-01T10:00:00"});
  game.WaitFor("GamePlay");
  WinTheFirstLevel(game);
  ASSERT_EQ(game.Finish(), 0);

  // A level that is won leaves two records, first a "Fail" with apiId 0 and then a "Pass" with
  // apiId 1, though nothing was lost on the way.
  EXPECT_EQ(Received("/level-log", {"level", "difficulty", "status", "apiId"}),
            json::parse(R"([[1, "Normal", "Fail", 0], [1, "Normal", "Pass", 1]])"));
  // The date given on the command line makes localDate predictable; the first day counts as 0.
  EXPECT_EQ(Received("/retention-log", {"day", "localDate"}), json::parse(R"([[0, "2026-03-01"]])"));
  EXPECT_EQ(Received("/session-log", {"gameMode", "level", "sessionId"}),
            json::parse(R"([["USER_TOTAL_TIME", 1, 1]])"));
  // The last two come from the gateway's answer: the running test's name, then the config's name
  // and value joined as "config1:4".
  const json common = {"com.varnel.p.brenlo.pelmora.classic", "pelmora-jigsaw puzzles", "phone-1", "tray", "config1:4"};
  for (const char* path : {"/level-log", "/retention-log", "/session-log"}) {
    EXPECT_THAT(Received(path, {"gameId", "gameName", "deviceId", "abTestingVariable", "abTestingValue"}),
                Each(common));
  }
}

TEST_F(PublisherRecords, ALevelWonOfflineArrivesAfterARestart) {
  {
    // The inner scope ends this process before the next one opens the same folder.
    DriveProcess game(folder.Path(), Settings(), {"--offline"});
    game.WaitFor("GamePlay");
    WinTheFirstLevel(game);
    ASSERT_EQ(game.Finish(), 0);
  }
  ASSERT_THAT(server.Requests(), IsEmpty());

  DriveProcess game(folder.Path(), Settings());
  game.Run("wait 5");
  // Only the win was kept for later; the "Fail" that an online run posts first does not arrive.
  EXPECT_EQ(Received("/level-log", {"level", "status"}), json::parse(R"([[1, "Pass"]])"));
  EXPECT_EQ(server.Count("/retention-log"), 1);
}

}  // namespace
}  // namespace pelmora

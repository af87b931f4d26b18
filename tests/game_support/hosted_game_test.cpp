/*
 * Answers the game's web requests from a server in the test, and reads back the events that the
 * game logs. The constructor sets default answers, and LaunchHosted replaces the config before the
 * game is made.
 */
#include "game_support/hosted_game_test.h"

#include <fstream>

#include "engine/io/files.h"

namespace pelmora {

HostedGameTest::HostedGameTest() {
  web.Handle("*", [files = Paths::Content() / "files"](const TestHttpServer::Request& request) {
    // The leading slash is dropped, because joining an absolute path would discard the content
    // folder.
    const std::optional<Bytes> file = TryReadFile(files / request.path.substr(1));
    return TestHttpServer::Answer{.status = file ? 200 : 404, .body = file.value_or("")};
  });
  web.Serve("/config.json", {.body = "{}"});
  web.Serve("/country.json", {.body = R"({"country": "US"})"});
}

std::string HostedGameTest::HostedSettings(const std::string& others) const {
  // `others` comes last, since it opens tables of its own and a host key after them would land in
  // the wrong one.
  return fmt::format("[hosts]\nfiles = '{0}'\nremote_config = '{0}/config.json'\ngeolocation = '{0}/country.json'\n{1}",
                     web.Url(), others);
}

void HostedGameTest::LaunchHosted(const nlohmann::json& remoteConfig, const std::string& others) {
  web.Serve("/config.json", {.body = remoteConfig.dump()});
  Launch(HostedSettings(others));
}

std::vector<nlohmann::json> HostedGameTest::Events(const std::string& to, const std::string& event) const {
  std::vector<nlohmann::json> found;
  // Opened afresh at each call; a journal that does not exist yet gives an empty list.
  std::ifstream journal(options.game.dataDir / "analytics.jsonl");
  for (std::string line; std::getline(journal, line);) {
    const nlohmann::json record = nlohmann::json::parse(line);
    if (record.at("to") == to && record.at("event") == event) found.push_back(record.at("params"));
  }
  return found;
}

}  // namespace pelmora

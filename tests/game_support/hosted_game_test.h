#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "game_support/game_test.h"
#include "support/test_http_server.h"

namespace pelmora {

/// Ads load, and no consent is asked.
constexpr const char* kAdSettings = "[consent]\nrequired = false\n";

/// A game whose files, remote config and geolocation come from a plain web server that the test scripts. Unless told
/// otherwise it serves the content build's files, an empty remote config, and "US" as the country.
class HostedGameTest : public GameTest {
 protected:
  HostedGameTest();
  ~HostedGameTest() override { drive.reset(); }

  /// The settings that name the web server, followed by `others`.
  std::string HostedSettings(const std::string& others = kQuietSettings) const;
  /// Makes the game with `remoteConfig` on the server.
  void LaunchHosted(const nlohmann::json& remoteConfig = nlohmann::json::object(),
                    const std::string& others = kQuietSettings);

  /// The parameters of each such event in "analytics.jsonl", oldest first.
  std::vector<nlohmann::json> Events(const std::string& to, const std::string& event) const;

  TestHttpServer web;
};

}  // namespace pelmora

/*
 * Gives the online tests a second way to the back-end and a fixture for games that talk to it.
 * Account logs in over plain HTTP and sends its later calls with the ticket from that login.
 * OnlineTest launches the game with a fixed device id, so an Account made with the same id reaches
 * the game's own player. The back-end's address comes from the current settings, so the game must
 * be launched before an Account is made.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/io/http.h"
#include "game_support/game_test.h"
#include "online/leaderboard/leaderboard_controller.h"
#include "online/sync/sync_controller.h"
#include "platform/settings.h"

namespace pelmora {

/// A player's account on the game's back-end, reached behind the game's back as another device would.
class Account {
 public:
  using Json = nlohmann::json;

  explicit Account(const std::string& deviceId) {
    // This first call goes out with an empty ticket, as `session` is still an empty object. The
    // answer then fills it for the calls that follow.
    session = Call("login", {{"customId", deviceId}, {"createAccount", true}});
  }

  Json Call(const std::string& name, const Json& request) const {
    const HttpResponse response =
        Http::Fetch({platform::Settings::Current().hosts.backend + "/backend/" + name,
                     "POST",
                     {{"Authorization", "Bearer " + session.value("ticket", "")}, {"Content-Type", "application/json"}},
                     request.dump()});
    // A failed request is reported but doesn't stop here. Its body is still parsed, which throws
    // if it isn't JSON.
    EXPECT_TRUE(response.IsSuccess()) << name << ": " << response.body;
    return Json::parse(response.body);
  }

  std::string CloudText() const {
    // A player without saved data gives an empty string, not an error.
    return Call("get-data", {{"keys", {"playerData"}}}).value("/data/playerData/value"_json_pointer, "");
  }
  void SetCloudText(const std::string& text) const {
    Call("set-data", {{"data", {{"playerData", text}}}, {"permission", "private"}});
  }

  void Post(int points) const {
    Call("update-statistics", {{"statistics", Json::array({Json{{"name", "lb_iq"}, {"value", points}}})}});
  }
  /// -1 while unranked.
  int Points() const {
    // With a count of 1 the list around the player holds just the player's own entry, so the first
    // value is theirs.
    const Json request{{"statistic", "lb_iq"}, {"playerId", session.at("playerId")}, {"count", 1}};
    return Call("get-leaderboard-around", request).value("/entries/0/value"_json_pointer, -1);
  }

  Json session = Json::object();
};

class OnlineTest : public GameTest {
 protected:
  static constexpr char kDeviceId[] = "device-9c4e2";

  /// `hosts` holds lines for that section of the settings.
  void LaunchDevice(const std::string& hosts = "") {
    // The hosts section comes last, so that the lines passed in fall under it.
    Launch(fmt::format("{}[device]\nid = '{}'\n[hosts]\n{}\n", kQuietSettings, kDeviceId, hosts));
  }

  /// Until every exchange with the back-end has run its course; each takes a frame or two.
  void Settle() {
    constexpr int kLongestChain = 12;
    // An answer may start the next exchange only on the following frame, so being idle once is not
    // enough. Waiting and stepping a frame in turn, 12 times, follows a chain to its end.
    for (int i = 0; i < kLongestChain; ++i) {
      ASSERT_TRUE(Clock::WaitUntilIdle(30));
      drive->Frames();
    }
  }

  static SyncController& Sync() { return *GameController::Instance()->syncController; }
  static IqLeaderboard& Board() { return *GameController::Instance()->leaderboardController->iqLeaderboard; }
};

}  // namespace pelmora

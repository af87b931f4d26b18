/*
 * Runs the real server and the game as separate processes and checks that progress and names pass
 * between devices through the server. Each game has its own folder for its data, and its device id
 * says which player it is. Starting a new game in a fresh folder with a known id stands for a
 * second device, so what it shows can only have come from the server. DriveProcess objects live in
 * short blocks, so that one game has ended before the next begins.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "game_support/drive_process.h"

namespace pelmora {
namespace {

// Needs a game that is on its way to the home scene. It gathers the text of each object named
// displayNameText, so the list may hold other such texts and repeats, and callers compare it as a
// superset.
std::vector<std::string> NamesOnTheLeaderboard(DriveProcess& game) {
  game.WaitFor("HomeScene");
  game.Run("tap btnTab2");
  game.Run("wait 2");
  std::vector<std::string> names;
  const nlohmann::json look = game.Run("look");
  for (const nlohmann::json& object : look["objects"]) {
    if (object["name"] == "displayNameText") names.push_back(object["text"]);
  }
  return names;
}

TEST(SharedServerTest, TwoGamesSeeEachOtherAndAThirdGetsTheFirstsProgressBack) {
  const TempDir serverData, first, second, third;
  // Port 0 lets the system pick a free port. The server prints its address in its first line, and
  // reading that line also waits until it has started.
  Process server({"pelmora-server", "--data-dir", serverData.Path(), "--port", "0"});
  const std::string greeting = server.ReadLine().value();
  const auto settingsOf = [address = greeting.substr(greeting.find("http"))](const char* deviceId) {
    return fmt::format("{0}[hosts]\nbackend = '{1}'\navatars = '{1}'\n[device]\nid = '{2}'\n", kQuietSettings, address,
                       deviceId);
  };
  // The folders are held by reference, so both loops use the same ones and the second finds the
  // first's data.
  const std::pair<const TempDir&, const char*> players[] = {{first, "aaaaa"}, {second, "bbbbb"}};

  for (const auto& [folder, deviceId] : players) {
    DriveProcess game(folder.Path(), settingsOf(deviceId));
    game.WaitFor("GamePlay");
    game.Run("solve");
    game.Run("wait 8");
  }
  for (const auto& [folder, deviceId] : players) {
    DriveProcess game(folder.Path(), settingsOf(deviceId));
    EXPECT_THAT(NamesOnTheLeaderboard(game), testing::IsSupersetOf({"Player#AAAAA", "Player#BBBBB"}));
  }

  // Killed the moment that the progress shows, it has all of the record.
  {
    DriveProcess game(third.Path(), settingsOf("aaaaa"));
    // Steps by about a frame, for 600 steps or some 10 seconds at most, to catch the moment that
    // level 1 counts as done and the current level becomes 2.
    for (int frame = 0; frame < 600 && game.Get("CURRENT_LEVEL_PLAY_1") != 2; ++frame) game.Run("wait 0.017");
    game.Kill();
  }
  // Without a network, these values can only be what the killed game had already written to its
  // folder.
  DriveProcess game(third.Path(), settingsOf("aaaaa"), {"--offline"});
  EXPECT_EQ(game.Get("CURRENT_LEVEL_PLAY_1"), 2);
  EXPECT_EQ(game.Get("iq_point"), 10);
  EXPECT_EQ(game.Get("PlayFabName"), "Player#AAAAA");
  EXPECT_EQ(nlohmann::json::parse(game.Get("saveData").get<std::string>())["completedLevel"].dump(), "[1]");
}

TEST(SharedServerTest, WhatWasPlayedBeforeTheFirstLoginComesBackOnASecondDevice) {
  const TempDir serverData, first, second;
  Process server({"pelmora-server", "--data-dir", serverData.Path(), "--port", "0"});
  const std::string greeting = server.ReadLine().value();
  const std::string settings = fmt::format("{0}[hosts]\nbackend = '{1}'\navatars = '{1}'\n[device]\nid = 'ddddd'\n",
                                           kQuietSettings, greeting.substr(greeting.find("http")));
  {
    DriveProcess game(first.Path(), settings, {"--offline"});
    // The first round starts on the board and leaves by the next button, the second starts from
    // home and leaves by the home button. Both end at home, with levels 1 and 2 completed.
    for (const char* way : {"nextLv", "homeBtn"}) {
      if (game.Scene() == "HomeScene") {
        game.Run("wait 1");
        game.Run("tap btnContinue");
      }
      game.WaitFor("numberPiece");
      game.Run("solve");
      game.WaitFor("nextLv");
      game.Run("wait 2");
      game.Run(fmt::format("tap {}", way));
      game.WaitFor("HomeScene");
    }
    game.Run("network on");
    // Called for its effect and not for the names: it gives the game, now online for the first
    // time, the time to log in and open the tab.
    NamesOnTheLeaderboard(game);
    game.Run("wait 2");
  }
  DriveProcess game(second.Path(), settings);
  // Two levels were completed offline, so the second device has to arrive at level 3.
  for (int frame = 0; frame < 600 && game.Get("CURRENT_LEVEL_PLAY_1") != 3; ++frame) game.Run("wait 0.017");
  EXPECT_EQ(game.Get("CURRENT_LEVEL_PLAY_1"), 3);
  EXPECT_EQ(nlohmann::json::parse(game.Get("saveData").get<std::string>())["completedLevel"].dump(), "[1,2]");
}

}  // namespace
}  // namespace pelmora

#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "drive/driver.h"
#include "drive/solver.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace pelmora {

/// No ad ever loads and no consent is asked.
constexpr const char* kQuietSettings = "[ads]\nfill = false\n[consent]\nrequired = false\n";

/// The whole game in the test's own process, with a fresh data folder, starting at 10:00 on 1 March 2026. Play it
/// through `drive` and reach into it freely. An exception that the engine catches fails the test.
/// To restart or kill a game, use `DriveProcess`.
class GameTest : public testing::Test {
 protected:
  ~GameTest() override;

  /// Makes the game from `options` and these settings. It starts with its first frame, so the store can be prepared.
  void Launch(const std::string& settings = kQuietSettings);
  /// Launches, unless that is done, and plays until level 1's board can be played.
  void StartOnBoard();
  /// Launches, unless that is done, as a player who has won the levels before `unlocked`, and plays until the home
  /// screen takes taps.
  void StartAtHome(int unlocked = 2);

  /// Until that scene is in full view and a moment more. Throws when it does not come.
  void WaitForScene(const std::string& name);
  /// Until an active object has that name. Throws when none comes.
  Ref<Object> WaitFor(const std::string& name, double limit = 30);
  static bool IsShown(const std::string& name) { return static_cast<bool>(Driver::Find(name)); }
  /// The words on the frontmost object of that name; empty when there is none.
  static std::string TextOf(const std::string& name);

  TempDir folder;
  LogCapture log;
  Driver::Options options{
      .game = {.dataDir = folder / "data"}, .seed = 1, .date = ParseDateTime("2026-03-01T10:00:00")};
  std::optional<Driver> drive;
  int expectedFailures = 0;
};

}  // namespace pelmora

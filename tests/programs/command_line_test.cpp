/*
 * Starts the programs as child processes and checks the exit status and the lines they print: 0
 * for help and version, 2 for a flag or setting that is refused, 1 when the display or the data
 * folder cannot be had. RunToEnd collects one run and ExpectOneLine judges it. The last test talks
 * to a running game instead, then starts a second one on the same folder to see what was kept.
 */
#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "game_support/drive_process.h"

namespace pelmora {
namespace {

using testing::HasSubstr;

struct Outcome {
  int status;
  std::vector<std::string> lines;
};

Outcome RunToEnd(std::vector<std::string> command) {
  Process process(std::move(command), true);
  Outcome outcome;
  while (const auto line = process.ReadLine()) outcome.lines.push_back(*line);
  outcome.status = process.Finish();
  return outcome;
}

// ElementsAre with a single matcher fails on no output as well as on a second line, so a stray
// message fails the test too.
void ExpectOneLine(const std::vector<std::string>& command, int status, const std::string& part) {
  const Outcome outcome = RunToEnd(command);
  EXPECT_EQ(outcome.status, status) << command[0] << " " << part;
  EXPECT_THAT(outcome.lines, testing::ElementsAre(HasSubstr(part))) << command[0];
}

TEST(Programs, EachExplainsItselfAndNamesABadFlag) {
  for (const std::string program : {"pelmora", "pelmora-drive", "pelmora-server", "pelmora-content"}) {
    EXPECT_EQ(RunToEnd({program, "--help"}).status, 0) << program;
    ExpectOneLine({program, "--version"}, 0, "1.3.2");
    ExpectOneLine({program, "--frobnicate"}, 2, "--frobnicate");
  }
}

// Bash takes the word after the `-c` script as `$0`, so `exec -a` runs the real program with
// ./play as its argv[0]. The two XDG variables fix the folders that the help must name.
TEST(Programs, TheGamesHelpNamesItAsCalledAndSaysWhereItKeepsThings) {
  // ./play starts the game under its own name.
  const Outcome outcome =
      RunToEnd({"/usr/bin/env", "XDG_DATA_HOME=/home/ada/data", "XDG_CONFIG_HOME=/home/ada/settings", "/bin/bash", "-c",
                "exec -a ./play \"$0\" --help", Paths::Programs() / "pelmora"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.lines, testing::Contains("Usage: ./play [OPTIONS]"));
  for (const char* named : {"--data-dir DIR", "/home/ada/data/pelmora unless given", "--config FILE",
                            "/home/ada/settings/pelmora/pelmora.toml unless given", "PELMORA_LOG, set to debug"}) {
    EXPECT_THAT(outcome.lines, testing::Contains(HasSubstr(named)));
  }
}

TEST(Programs, WhatKeepsTheGameFromStartingIsOneLine) {
  const TempDir folder;
  const std::string data = folder / "data", settings = folder / "bad.toml", none = folder / "empty.toml";
  WriteFile(none, "");
  WriteFile(settings, "[ads]\nfill = 3\n");
  ExpectOneLine({"pelmora", "--data-dir", data, "--config", settings}, 2, "ads.fill");
  ExpectOneLine({"pelmora", "--window", "540by960"}, 2, "--window");
  ExpectOneLine({"pelmora-drive", "--data-dir", data, "--date", "2026-02-30T10:00:00"}, 2, "--date");
  // A display that is named but does not answer is told as plainly, with no complaint of a library that tried it.
  for (const auto& [named, part] : {std::pair{"DISPLAY=", "no display"},
                                    {"DISPLAY=:9137", "DISPLAY=\":9137\""},
                                    {"WAYLAND_DISPLAY=nowhere", "WAYLAND_DISPLAY=\"nowhere\""}}) {
    // env first drops what the caller's session set and then adds `named`, so a case sees one
    // display variable at most.
    ExpectOneLine({"env", "-u", "SDL_VIDEODRIVER", "-u", "SDL_AUDIODRIVER", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                   "-u", "XDG_RUNTIME_DIR", named, Paths::Programs() / "pelmora", "--data-dir", data, "--config", none},
                  1, part);
  }

  DriveProcess running(folder.Path());
  // The answer proves that the first game is up and has its folder before the second one tries the
  // same data.
  running.Run("wait 0.1");
  ExpectOneLine({"pelmora", "--data-dir", data, "--config", none}, 1, data);
}

TEST(Programs, TheDriverAnswersEveryLineAndKeepsWhatWasSet) {
  const TempDir folder;
  {
    DriveProcess game(folder.Path());
    for (const char* wrong : {"", "dance", "wait", "wait -1", "wait nan", "down 1", "tap nothing", "type x", "set a {",
                              "network maybe", "solve", "screenshot /proc/no/shot.png"}) {
      EXPECT_EQ(game.Try(wrong)["ok"], false) << wrong;
    }
    game.Run("set item_hint 7");
    game.Run("set PlayFabName \"Ada L\"");
    game.Run("wait 1");
    EXPECT_EQ(game.Scene(), "LoadingScene");
    // One second is 60 frames. The count is exact, so the refused commands above, `wait nan` among
    // them, must not have run a frame.
    EXPECT_EQ(game.Run("stats")["frames"], 60);
    game.Run("screenshot " + (folder / "shot.png").string());
    EXPECT_EQ(game.Finish(), 0);
  }
  EXPECT_TRUE(ReadFile(folder / "shot.png").starts_with("\x89PNG"));
  DriveProcess again(folder.Path());
  EXPECT_EQ(again.Get("item_hint"), 7);
  EXPECT_EQ(again.Get("PlayFabName"), "Ada L");
  EXPECT_TRUE(again.Get("absent").is_null());
}

}  // namespace
}  // namespace pelmora

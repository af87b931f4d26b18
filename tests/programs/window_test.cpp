#include <gmock/gmock.h>

#include <thread>

#include "game_support/drive_process.h"

namespace pelmora {
namespace {

using namespace std::chrono_literals;

/// In the pixels of a window half the screen's size.
std::vector<std::string> MoveTo(const nlohmann::json& object, float drop = 0) {
  const std::vector<float> rect = object["rect"];
  return {"mousemove", std::to_string(std::lround((rect[0] + rect[2] / 2) / 2)),
          std::to_string(std::lround((rect[1] + rect[3] / 2 + drop) / 2))};
}

void Mouse(std::vector<std::string> action) {
  action.insert(action.begin(), "xdotool");
  ASSERT_EQ(Process(action).Finish(), 0);
  std::this_thread::sleep_for(150ms);
}

TEST(RealWindow, TheMousePlacesAPieceAndTheGameQuitsCleanly) {
  // The driver tells where things will be; which piece comes first in the tray is up to chance.
  const TempDir survey, folder;
  BoardLook board;
  {
    DriveProcess game(survey.Path());
    game.WaitFor("GamePlay");
    board = LookAtBoard(game);
  }
  const auto& [slots, firstInTray] = board;
  ASSERT_EQ(slots.size(), 6u);

  Process server({"Xvfb", "-displayfd", "1", "-screen", "0", "540x960x24", "-nolisten", "tcp"});
  setenv("DISPLAY", (":" + server.ReadLine().value()).c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  // Whatever sound device this machine has, or none: the sound library keeps its own complaints to itself.
  unsetenv("SDL_AUDIODRIVER");
  // The board's set-up is told at the debug level.
  setenv("PELMORA_LOG", "debug", 1);
  Process game({"pelmora", "--data-dir", folder / "data", "--config", survey / "settings.toml", "--window", "540x960"},
               true);
  for (std::string line; !line.ends_with("bgImg is not null");) {
    line = game.ReadLine().value();
    EXPECT_THAT(line, testing::Not(testing::StartsWith("ALSA lib")));
  }
  std::this_thread::sleep_for(3s);

  // A piece rides above the finger and settles as it passes its slot, so visiting every slot places it.
  constexpr float kLift = 300;
  Mouse(MoveTo(firstInTray));
  Mouse({"mousedown", "1"});
  for (const float drop : {-40.f, -80.f, -120.f}) Mouse(MoveTo(firstInTray, drop));
  for (const auto& slot : slots) {
    Mouse(MoveTo(slot, kLift));
    std::this_thread::sleep_for(600ms);
  }
  Mouse({"mouseup", "1"});
  EXPECT_EQ(game.Kill(SIGTERM), 0);
  server.Kill(SIGTERM);

  const nlohmann::json placed = DriveProcess(folder.Path()).Get("Datas/DataLevelSave1");
  ASSERT_TRUE(placed.is_string());
  EXPECT_EQ(std::ranges::count(placed.get<std::string>(), ','), 1);
}

TEST(RealWindow, TheGameEndsWhenItsDisplayGoesAway) {
  // A remote desktop that drops, or a display server that dies: the game must not hang on its way out, deaf to
  // every signal but a kill.
  const TempDir folder;
  Process server({"Xvfb", "-displayfd", "1", "-screen", "0", "540x960x24", "-nolisten", "tcp"});
  setenv("DISPLAY", (":" + server.ReadLine().value()).c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  setenv("PELMORA_LOG", "info", 1);
  Process game({"pelmora", "--data-dir", folder / "data", "--window", "540x960"}, true);
  for (std::string line; !line.ends_with("First frame");) line = game.ReadLine().value();
  // Long enough for the workers, the local services' among them, to be asleep on the clock, as they are in play.
  std::this_thread::sleep_for(4s);
  server.Kill(SIGKILL);
  ASSERT_TRUE(game.EndsWithin(20s));
  // It says why it ends, and it does not crash on the way.
  EXPECT_LT(game.Finish(), 128);
}

}  // namespace
}  // namespace pelmora

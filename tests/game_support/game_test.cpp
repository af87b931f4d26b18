/*
 * Runs the whole game inside the test and steps it until a scene or an object appears. The Start
 * methods launch only if the test has not done so, which lets a test launch with its own settings
 * first.
 */
#include "game_support/game_test.h"

#include "app/names.h"
#include "engine/core/scenes.h"
#include "engine/io/files.h"
#include "engine/io/store.h"
#include "engine/ui/scene_fader.h"

namespace pelmora {

GameTest::~GameTest() {
  // The game is torn down before the count, so that exceptions caught during its shutdown are
  // counted too.
  drive.reset();
  EXPECT_EQ(FailureCount(), expectedFailures) << "exceptions caught by the engine";
}

void GameTest::Launch(const std::string& settings) {
  options.game.configFile = folder / "settings.toml";
  WriteFile(options.game.configFile, settings, Durability::Cached);
  drive.emplace(options);
}

void GameTest::StartOnBoard() {
  if (!drive) Launch();
  WaitForScene(SceneName::GAME_PLAY);
}

void GameTest::StartAtHome(int unlocked) {
  if (!drive) Launch();
  // After a fresh Launch no frame has run yet, so the game starts up on these values.
  Store::SetInt("FIRST_TIME_INSTALL", 0);
  Store::SetInt("CURRENT_LEVEL", unlocked);
  Store::SetInt("CURRENT_LEVEL_PLAY_1", unlocked);
  // With `unlocked` 4, levels 1 to 3 get both marks. The `max` marks level 1 even when `unlocked`
  // is 1.
  for (int id = 1; id < std::max(unlocked, 2); ++id) {
    for (const char* prefix : {"Level_", "Complete_"}) Store::SetInt(prefix + std::to_string(id), 1);
  }
  WaitForScene(SceneName::HOME_SCENE);
}

void GameTest::WaitForScene(const std::string& name) {
  constexpr double kSettleTime = 0.6;
  if (!drive->WaitUntil([&] { return Scenes::CurrentName() == name && !SceneFader::IsFading(); })) {
    throw std::runtime_error("waited in vain for " + name + " in " + Scenes::CurrentName());
  }
  drive->Wait(kSettleTime);
}

Ref<Object> GameTest::WaitFor(const std::string& name, double limit) {
  if (!drive->WaitUntil([&] { return IsShown(name); }, limit)) throw std::runtime_error("waited in vain for " + name);
  return Driver::Find(name);
}

std::string GameTest::TextOf(const std::string& name) {
  const Ref<Object> object = Driver::Find(name);
  return object ? Driver::TextOf(*object).value_or("") : "";
}

}  // namespace pelmora

/*
 * Wires two buttons of the developer panel to their cheats; the level jump and the deletion of
 * local levels both end by loading the home scene, while the hint cheat stays where it is.
 */
#include "app/dev_tool.h"

#include "app/game_controller.h"
#include "app/names.h"
#include "app/use_profile.h"
#include "app/util/parse.h"
#include "engine/core/events.h"
#include "engine/core/saturating.h"
#include "engine/io/files.h"

namespace pelmora {
namespace {

constexpr int kCheatHints = 10;

}  // namespace

void DevTool::Start() {
  testLv->onClick.Connect(this, &DevTool::TestLevel);
  cheatCoin->onClick.Connect(this, &DevTool::CheatCoin);
}

void DevTool::TestLevel() {
  const auto level = ParseNumber<int>(inputLv->Value());
  // Text that does not parse as an int leaves the profile and the scene untouched.
  if (!level) return;
  UseProfile::SetCurrentLevel(*level);
  UseProfile::SetLevelUnlock(*level);
  GameController::LoadScene(SceneName::HOME_SCENE);
}

void DevTool::CheatCoin() {
  // Adds hints, despite the name; the sum stops at the integer limit instead of overflowing.
  UseProfile::SetHint(SaturatingAdd(UseProfile::Hint(), kCheatHints));
  EventDispatcher::Instance().PostEvent(EventID::CHANGE_COIN);
}

void DevTool::DeleteLocalData() {
  std::error_code error;
  // With an error code, a failure is logged rather than thrown, and a missing folder counts as
  // success.
  std::filesystem::remove_all(Paths::Data() / "level", error);
  if (error) Log::Error("Cannot delete the local levels: {}", error.message());
  GameController::LoadScene(SceneName::HOME_SCENE);
}

}  // namespace pelmora

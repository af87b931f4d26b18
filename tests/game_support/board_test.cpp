/*
 * Puts the game onto a chosen board: the profile and the saved pieces are written first, then the
 * level's bundle is loaded and its callback starts play.
 */
#include "game_support/board_test.h"

#include "app/use_profile.h"
#include "engine/ui/scene_fader.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "jigsaw/content/static_controller.h"

namespace pelmora {

void OpenBoard(Driver& drive, const LevelData& level) {
  // Held so that the wait below can see the old scene go: until this reference turns null, a
  // finished fade could still belong to the scene being left.
  const Ref<Object> oldScene = Scenes::Root();
  StaticController::Instance()->LoadAssetBundle<Level>(
      level.fileId, {.success = [level](const Ref<Level>& board) { board->PlayLevel(level); }});
  if (!drive.WaitUntil([&] { return !oldScene && !SceneFader::IsFading(); })) {
    throw std::runtime_error(level.description + " does not start");
  }
}

void BoardTest::StartLevel(int showLevel, const std::string& saved) {
  StartOnBoard();
  const LevelData level = LevelConfigUtilities::GetLevelBundleByShowId(showLevel).value();
  UseProfile::SetLevelUnlock(showLevel);
  UseProfile::SetCanShowRate(false);
  DataLevelSave::SetSaveLevel(level.levelId, saved);
  OpenBoard(*drive, level);
}

void BoardTest::WinAndWait() {
  Solve(*drive);
  WaitFor("winUI");
  drive->Wait(2);
}

}  // namespace pelmora

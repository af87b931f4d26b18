#include "scenes/registry.h"

#include "app/names.h"
#include "engine/core/scenes.h"
#include "scenes/play/game_play_scene.h"

namespace pelmora {

void RegisterScenesAndTemplates() {
  // One line for each scene or family of templates.
  Scenes::Register(SceneName::GAME_PLAY, BuildGamePlayScene);
  Templates::Register("GameAssets", BuildGameAssets);
}

}  // namespace pelmora

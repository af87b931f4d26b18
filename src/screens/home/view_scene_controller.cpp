/*
 * The first controller to wake becomes the shared one and takes the current level and its
 * background; with no level chosen, `bgImage` is left as it was.
 */
#include "screens/home/view_scene_controller.h"

#include "app/game_controller.h"
#include "jigsaw/board/level.h"

namespace pelmora::Controllers::ViewSceneController {

void ViewSceneController::Awake() {
  if (Singleton) return Node().Destroy();
  Singleton = this;
  Init();
}

void ViewSceneController::Init() {
  _level = GameController::Instance()->currentLevel;
  if (_level) bgImage = _level->bgImg;
}

}  // namespace pelmora::Controllers::ViewSceneController

/*
 * Joins the names of scenes and templates to the functions that build them, partly here and partly
 * through the `Register` function of each family. Run it before anything is asked for by name.
 */
#include "scenes/registry.h"

#include "app/names.h"
#include "engine/core/scenes.h"
#include "scenes/developer_panels.h"
#include "scenes/home/home_layout.h"
#include "scenes/home/leaderboard_tab.h"
#include "scenes/loading/loading_scene.h"
#include "scenes/play/game_play_scene.h"
#include "scenes/popups/popups.h"
#include "scenes/services/ad_cards.h"
#include "scenes/services/service_forms.h"
#include "scenes/story/chapter_files.h"
#include "scenes/story/story_layouts.h"

namespace pelmora {

void RegisterScenesAndTemplates() {
  // One line for each scene or family of templates.
  Scenes::Register(SceneName::LOADING_SCENE, BuildLoadingScene);
  // Only the function is handed over; the scene is not built at this point.
  Scenes::Register(SceneName::HOME_SCENE, BuildHomeScene);
  RegisterMessageBoxes();
  RegisterOptionBoxes();
  RegisterRewardBoxes();
  RegisterEventBoxes();
  RegisterPopupRename();
  RegisterDeveloperPanels();
  RegisterAdCards();
  RegisterServiceForms();
  Scenes::Register(SceneName::GAME_PLAY, BuildGamePlayScene);
  // The name is a plain string here, so whoever asks for this template must spell it the same way.
  Templates::Register("GameAssets", BuildGameAssets);
  Scenes::Register(SceneName::NEW_GAMEPLAY, BuildStoryScene);
  RegisterChapters();
  RegisterStoryPopups();
}

}  // namespace pelmora

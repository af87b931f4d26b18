/*
 * Marks home as the current scene on waking, then on start sets up the screen, the story badge,
 * the update check and the banner.
 */
#include "screens/home/home_controller.h"

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "screens/home/home_scene.h"
#include "services/ads/admob_ads.h"
#include "services/remoteconfig/remote_config_controller.h"
#include "services/update/force_update_controller.h"

namespace pelmora {

void HomeController::OnAwake() { GameController::Instance()->currentScene = SceneType::MainHome; }

void HomeController::Start() {
  const Ref<GameController> game = GameController::Instance();
  homeScene->Init();
  if (UseProfile::LevelUnlockStory() > kFirstChapterId) notiStory->SetActive(false);
  game->forceUpdateController->InitHome();
  // The comparison is strict: with a threshold of 3, the banner needs level 4 to be unlocked.
  if (UseProfile::LevelUnlock() > RemoteConfigController::GetIntConfig("level_unlock_show_collap", 3)) {
    game->admobAds->ShowBannerCollap();
  }
}

}  // namespace pelmora

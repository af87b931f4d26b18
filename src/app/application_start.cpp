/*
 * Start-up runs in a fixed order: the message router and the services come first, then the
 * sub-thread controller, static content, level data and sync.
 */
#include "app/application_start.h"

#include "app/game_services.h"
#include "app/sub_thread_controller.h"
#include "app/use_profile.h"
#include "engine/core/events.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "jigsaw/content/static_controller.h"
#include "online/sync/sync_utilities.h"
#include "services/remoteconfig/remote_config_controller.h"

namespace pelmora {

void RunStartUpHooks() {
  ApplicationStart::OnStartBeforeSceneLoad();
  SubThreadController::Init();
  StaticController::InitInstant();
  LevelConfigUtilities::InitData();
  SyncUtilities::Init();
}

void ApplicationStart::OnStartBeforeSceneLoad() {
  RegisterSceneEvent();
  RegisterServices();
}

void ApplicationStart::RegisterSceneEvent() {
  ServiceLocator::RegisterSingleton<MessageRouter>(ServiceLocator::Life::Run);
  // Tied to the survivors' object, which outlives scenes, so the handler stays connected from one
  // unloading to the next.
  Scenes::OnUnloaded().Connect(Scenes::Survivors(), [] {
    ServiceLocator::Resolve<MessageRouter>()->Reset();
    ServiceLocator::Reset();
  });
}

void ApplicationStart::RegisterServices() {
  // A first install skips the reload; otherwise it is called before GameServices is created and
  // initialised.
  if (!UseProfile::IsFirstTimeInstall()) RemoteConfigController::ReloadFirebaseKeys();
  RegisterService<GameServices>();
}

}  // namespace pelmora

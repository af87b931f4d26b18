/*
 * Brings the game up in stages, each leading to the next. `Awake` publishes the root and keeps it
 * across scenes, `Start` sets the music and asks for consent, and the answer runs `Init`. That
 * starts the first managers in order and hands `OnConfigReady` to the config controller, so the
 * save, sync and leaderboard managers and the level preload wait for that call.
 * `SetUserProperties` stands apart: it is static and works on the stored profile, without the
 * root.
 */
#include "app/game_controller.h"

#include "app/config.h"
#include "app/gift_database.h"
#include "app/music_manager.h"
#include "app/save_controller.h"
#include "app/start_loading.h"
#include "app/use_profile.h"
#include "app/util/time_manager.h"
#include "engine/core/saturating.h"
#include "engine/core/scenes.h"
#include "engine/ui/scene_fader.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/catalogue/config_controller.h"
#include "jigsaw/content/level_preload.h"
#include "online/leaderboard/leaderboard_controller.h"
#include "online/sync/sync_controller.h"
#include "platform/haptics.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/core/varnel_main.h"
#include "services/ads/admob_ads.h"
#include "services/ads/brenlo_ump.h"
#include "services/analytics/analytics_controller.h"
#include "services/update/force_update_controller.h"

namespace pelmora {
namespace {

constexpr float kFadeSpeed = 2;

Ref<GameController> instance;

// Drops the unfinished day: 47 hours give 1, 49 hours give 2.
int WholeDays(DateTime from, DateTime to) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::days>(to - from).count());
}

}  // namespace

// Both are defined here because the header only declares `IStaticPreload`, and the `unique_ptr`
// needs the complete type to delete it.
GameController::GameController() : _levelPreload(std::make_unique<LevelPreload>()) {}
GameController::~GameController() = default;

Ref<GameController> GameController::Instance() { return instance; }

void GameController::LoadScene(const std::string& sceneName) { SceneFader::Fade(sceneName, kBlack, kFadeSpeed); }

void GameController::Awake() {
  instance = this;
  Scenes::KeepAcrossScenes(Node());
  publisher_sdk::VarnelLogUtils::SetEnableLog(false);
}

// The consent flow may answer at once, so it waits for `Start`, when all the managers have woken.
void GameController::Start() {
  // Now and not only after consent, or a player who has switched the music off would hear it until then.
  musicManager->ApplyMusicSetting();
  musicManager->PlayLoadingSceneBackgroundMusic();
  if (reporter) {
    reporter->Destroy();
    Log::SetEnabled(false);
  }
  BrenloUMP::ShowConsentForm(Owned(this, &GameController::OnConsentValidated));
}

void GameController::OnDestroy() { _levelPreload->StopPreload(); }

// The answer is stored before `Init`, so whatever starts there can already read it. A refusal
// starts the game just the same.
void GameController::OnConsentValidated(bool consent) {
  UseProfile::SetIsTrackedPremission(consent);
  Init();
}

void GameController::Init() {
  publisher_sdk::VarnelMain::Init({Config::package_name, Config::settingProductName, Config::versionName});
  dataContain->Init();
  configController->Init(Owned(this, &GameController::OnConfigReady));
  UseProfile::NumberOfAdsInPlay = 0;
  admobAds->Init();
  musicManager->Init();
  platform::Haptics::Init();
  platform::Haptics::SetEnabled(UseProfile::OnVibration());
  startLoading->Init();
  forceUpdateController->Init();
}

void GameController::OnConfigReady() {
  saveController->Init();
  dataLevelSave->Init();
  syncController->Init();
  leaderboardController->Init();
  _levelPreload->StartPreload();
}

void GameController::SetUserProperties() {
  const DateTime now = Clock::Now();
  // This block has to come before `LastTimeOpenGame` is read below, so that a first run also finds
  // a stored time there.
  if (UseProfile::IsFirstTimeInstall()) {
    UseProfile::SetFirstTimeOpenGame(now);
    UseProfile::SetLastTimeOpenGame(now);
    UseProfile::SetIsFirstTimeInstall(false);
  }
  const DateTime lastOpen = UseProfile::LastTimeOpenGame();
  UseProfile::SetRetentionD(WholeDays(TimeManager::ParseTimeStartDay(UseProfile::FirstTimeOpenGame()), now));
  if (TimeManager::IsPassTheDay(lastOpen, now)) {
    // The stored time moves together with the count, so the next call is measured from this open
    // and not from the older one.
    UseProfile::SetLastTimeOpenGame(now);
    UseProfile::SetDaysPlayed(SaturatingAdd(UseProfile::DaysPlayed(), 1));
  }
  AnalyticsController::SetUserProperties();
}

}  // namespace pelmora

/*
 * Loads an app-open ad, shows it on request and replaces it once it has closed or failed to show.
 * `ad`, `loadTime` and `isShowingAd` are changed by callbacks sent through `OnMainThread`.
 */
#include "services/ads/app_open_ad_manager.h"

#include "app/config.h"
#include "app/on_main_thread.h"
#include "app/use_profile.h"
#include "services/ads/ad_banners.h"
#include "services/remoteconfig/remote_config_controller.h"

namespace pelmora {
namespace {

constexpr std::chrono::hours kAdLife{4};

}  // namespace

// Exactly four hours counts as stale: an ad loaded at 10:00 UTC can be shown until just before
// 14:00.
bool AppOpenAdManager::IsAdAvailable() const { return ad && Clock::UtcNow() - loadTime < kAdLife; }

bool AppOpenAdManager::IsEnableAppOpenAds() {
  return RemoteConfigController::GetBoolConfig("app_open_ads_enable", false);
}

void AppOpenAdManager::LoadAd(Action actionLoadDone) {
  const auto onDone = [this, actionLoadDone](std::shared_ptr<platform::AppOpenAd> loaded, const std::string& error) {
    // A failed load keeps the previous ad and its time, and starts no retry.
    if (!loaded) return Log::Debug("Failed to load the ad. (reason: {})", error);
    ad = std::move(loaded);
    Log::Debug("App open ad loaded");
    loadTime = Clock::UtcNow();
    // Runs after `ad` and `loadTime` are set, because the action may call `ShowAdIfAvailable` at
    // once.
    Call(actionLoadDone);
  };
  platform::MobileAds::Instance().LoadAppOpenAd(Config::APP_OPEN_AD_UNIT_ID, {}, OnMainThread(this, onDone));
}

void AppOpenAdManager::ShowAdIfAvailable() {
  // The load started here only refills the slot; the ad waits for a later call.
  if (!IsAdAvailable() || isShowingAd) return LoadAd();
  if (UseProfile::NewUser()) {
    UseProfile::SetNewUser(false);
    if (!IsEnableAppOpenAds()) return;
  }
  const auto onOpened = [this] {
    Log::Debug("Displayed app open ad");
    isShowingAd = true;
  };
  const auto onClosed = [this] {
    Log::Debug("Closed app open ad");
    isShowingAd = false;
    DropAndReload();
  };
  ad->Show({.opened = OnMainThread(this, onOpened),
            .closed = OnMainThread(this, onClosed),
            .showFailed = OnMainThread(this, [this] { DropAndReload(); }),
            .impression = [] { Log::Debug("Recorded ad impression"); },
            .paid = OnMainThread(this, [](const platform::AdValue& value) { ReportAdRevenue("app_open", value); })});
}

void AppOpenAdManager::DropAndReload() {
  // Cleared first, so the used ad does not count as available while its successor loads.
  ad = nullptr;
  LoadAd();
}

}  // namespace pelmora

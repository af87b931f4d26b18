/*
 * Decides which of three banners is on screen: the collapsible one while it lasts, else the
 * adaptive AdMob one if it is loaded and enabled, else the mediation's. Load events and timers
 * change the flags, then call `Show`, which picks again from them. `Update` has to run each frame,
 * since it counts down to the adaptive banner's next request and ends the collapsible one's time.
 */
#include "services/ads/ad_banners.h"

#include "app/config.h"
#include "app/on_main_thread.h"
#include "services/ads/ads_controller.h"
#include "services/analytics/analytics_controller.h"
#include "services/remoteconfig/remote_config_controller.h"

namespace pelmora {
namespace {

using Remote = RemoteConfigController;

constexpr double kRetryTime = 15;
constexpr float kCollapsibleLife = 30;

double RefreshTime() { return Remote::GetFloatConfig("cooldown_admob_refresh", 30); }

// A view is null before its first load and after `Destroy`.
void Hide(const std::shared_ptr<platform::BannerView>& view) {
  if (view) view->Hide();
}

/// A hidden view that is loading, whose events come on the main thread.
std::shared_ptr<platform::BannerView> LoadView(const Owner& owner, const char* unitId, const char* format,
                                               const platform::AdRequest& request, Action loaded, Action failed) {
  const auto paid = [format](const platform::AdValue& value) { ReportAdRevenue(format, value); };
  auto view =
      platform::MobileAds::Instance().CreateBanner(unitId, {.loaded = OnMainThread(owner, std::move(loaded)),
                                                            .loadFailed = OnMainThread(owner, std::move(failed)),
                                                            .paid = OnMainThread(owner, paid)});
  // Hidden before the request goes out, so that an ad which arrives is seen only once `Show` or
  // `ShowCollapsible` chooses it.
  view->Hide();
  view->Load(request);
  return view;
}

}  // namespace

void ReportAdRevenue(const char* format, const platform::AdValue& value) {
  AnalyticsController::LogAdsRevenue("admob", format, format, value.Amount(), value.currencyCode);
}

void AdBanners::Load() {
  LoadAdaptive();
  LoadBannerCollap();
}

void AdBanners::Destroy() { _bannerView = _bannerViewCollap = nullptr; }

void AdBanners::Update() {
  // Counts while the banner is enabled or a request is unanswered. When an ad loads but the remote
  // config disables the banner, both flags are false and the requests stop.
  if ((_isShowAdmobBanner || _isTryLoadAdmobBanner) && _bannerView) {
    _cooldownAdmobBannerTimer -= Clock::UnscaledDeltaTime();
    if (_cooldownAdmobBannerTimer <= 0) {
      // The same view loads again and `isLoadedBannerAdmob` is left alone, so a banner on screen
      // stays there during a refresh.
      _bannerView->Load(bannerHomeLoadRequest);
      _isTryLoadAdmobBanner = true;
      _cooldownAdmobBannerTimer = RefreshTime();
    }
  }
  if (isShowingCollap) {
    // Repeated each frame to hold the countdown at the minimum or above, so no adaptive ad is
    // requested under the collapsible one. With a minimum of 5, a countdown that has just dropped
    // to 4.98 goes back to 5.
    SetCooldown(false);
    timerCooldownDestroyCollap += Clock::DeltaTime();
    if (timerCooldownDestroyCollap > kCollapsibleLife) DestroyBannerCollap();
  }
}

// Lengthens the countdown but never shortens it: with a minimum of 5, 2 s left become 5 and 12 s
// stay 12.
void AdBanners::SetCooldown(bool value) {
  isCooldown_ = value;
  _cooldownAdmobBannerTimer =
      std::max<double>(_cooldownAdmobBannerTimer, Remote::GetFloatConfig("minimum_time_show_collapse", 5));
}

void AdBanners::LoadAdaptive() {
  _isTryLoadAdmobBanner = true;
  // Or the countdown, which starts at 0, would ask for a second ad in the next frame.
  _cooldownAdmobBannerTimer = RefreshTime();
  _bannerView = LoadView(
      this, Config::BANNER_ADMOB_ID, "banner", bannerHomeLoadRequest, [this] { OnAdaptiveLoaded(); },
      [this] { OnAdaptiveFailed(); });
}

void AdBanners::OnAdaptiveLoaded() {
  _isTryLoadAdmobBanner = false;
  isLoadedBannerAdmob = true;
  _isShowAdmobBanner = Remote::GetBoolConfig("enable_admob_banner", true);
  _cooldownAdmobBannerTimer = RefreshTime();
  Show();
}

void AdBanners::OnAdaptiveFailed() {
  // Keeps `Update` counting even if no ad has ever loaded, so the next try comes after
  // `kRetryTime`. Until then `Show` falls back on the mediation's banner.
  _isTryLoadAdmobBanner = true;
  isLoadedBannerAdmob = false;
  _cooldownAdmobBannerTimer = kRetryTime;
  Show();
}

void AdBanners::Show() {
  // Load events that come meanwhile only record their result; `DestroyBannerCollap` calls `Show`
  // again to act on it.
  if (isShowingCollap) return;
  if (isLoadedBannerAdmob && _isShowAdmobBanner) return ShowBannerAdmob();
  ShowMaxIS();
}

void AdBanners::ShowBannerAdmob() {
  mediation->HideBanner();
  _bannerView->Show();
  Hide(_bannerViewCollap);
}

void AdBanners::ShowMaxIS() {
  HideAll();
  mediation->ShowBanner();
}

void AdBanners::HideAll() {
  mediation->HideBanner();
  Hide(_bannerView);
  Hide(_bannerViewCollap);
}

void AdBanners::LoadBannerCollap() {
  // Cleared first, so `ShowCollapsible` does nothing until the new view has its ad.
  isLoadedCollap = false;
  _isShowAdmobCollap = Remote::GetBoolConfig("enable_admob_banner_collap", true);
  const platform::AdRequest request{.extras = {{"collapsible", "bottom"}}};
  _bannerViewCollap = LoadView(
      this, Config::BANNER_ADMOB_COLLAP, "collapsible", request, [this] { isLoadedCollap = true; }, [this] { Show(); });
}

void AdBanners::ShowCollapsible() {
  if (!_isShowAdmobCollap || !isLoadedCollap) return;
  Hide(_bannerView);
  mediation->HideBanner();
  _bannerViewCollap->Show();
  isShowingCollap = true;
}

void AdBanners::DestroyBannerCollap() {
  timerCooldownDestroyCollap = 0;
  // Must be false before the `Show` below, which would otherwise return at once and leave no
  // banner on screen.
  isShowingCollap = false;
  Hide(_bannerViewCollap);
  SetCooldown(true);
  // Replaces whatever `SetCooldown` left, so the adaptive banner gets a full refresh period from
  // now.
  _cooldownAdmobBannerTimer = RefreshTime();
  // Each collapsible view is shown for one spell; the next one is requested as soon as it ends.
  LoadBannerCollap();
  Show();
}

}  // namespace pelmora

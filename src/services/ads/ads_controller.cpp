/*
 * Turns requests for interstitials and rewarded videos into calls on the mediation service, and
 * its callbacks back into the caller's actions. `Init` registers the callbacks; each show method
 * then stores its actions in `request_`, and `Finish` takes them out again when a callback
 * arrives. `isAdOpen_` spans the time an ad is on the screen, while `isShownInter` marks an
 * interstitial that came through the break overlay. Revenue takes a separate path, from the
 * impression callback straight to the reporting services.
 */
#include "services/ads/ads_controller.h"

#include "app/config.h"
#include "app/on_main_thread.h"
#include "app/use_profile.h"
#include "platform/mediation.h"
#include "services/ads/ad_break_box.h"
#include "services/ads/admob_ads.h"
#include "services/analytics/analytics_controller.h"

namespace pelmora {
namespace {

using platform::AdQuality;
using platform::Mediation;

constexpr float kInterstitialCheckTime = 5;
constexpr const char* kCurrency = "USD";

// Keeps a loaded interstitial instead of asking for another on top of it.
void LoadInterstitialUnlessReady() {
  if (!Mediation::Instance().IsInterstitialReady()) Mediation::Instance().LoadInterstitial();
}

AdQuality::AdType AdTypeOf(const std::string& adUnit) {
  constexpr std::pair<const char*, AdQuality::AdType> kWords[] = {{"rewarded", AdQuality::AdType::RewardedVideo},
                                                                  {"interstitial", AdQuality::AdType::Interstitial},
                                                                  {"banner", AdQuality::AdType::Banner}};
  for (const auto& [word, type] : kWords) {
    // A case-sensitive search for part of the name, first match wins: "rewarded_video" gives
    // `RewardedVideo`, while "Banner" gives `Unknown`.
    if (adUnit.find(word) != std::string::npos) return type;
  }
  return AdQuality::AdType::Unknown;
}

}  // namespace

void AdsController::Init() {
  Mediation& mediation = Mediation::Instance();
  // Consent and metadata are set before `Init`, so that the service starts with them.
  mediation.SetConsent(UseProfile::IsTrackedPremission());
  mediation.SetMetaData("is_child_directed", "false");
  mediation.TrackNetworkState(true);
  using enum Mediation::AdUnit;
  // `rewarded` and `rewardedClosed` are separate events. The first pays out and ends the request;
  // the second only lowers the open flag. A video closed without a reward therefore runs no
  // action, and its request stays until the next one replaces it.
  mediation.Init(Config::IRONSOURCE_DEV_KEY, {Banner, Interstitial, RewardedVideo},
                 {.initialized = OnMainThread(this, [this] { OnInitialized(); }),
                  .interstitialLoadFailed = OnMainThread(this, [this] { isShownInter = false; }),
                  .interstitialShowFailed = OnMainThread(this, [this] { OnInterstitialShowFailed(); }),
                  .interstitialClosed = OnMainThread(this, [this] { OnInterstitialClosed(); }),
                  .rewarded = OnMainThread(this, [this] { Finish(&Request::onRewardedClosed); }),
                  .rewardedShowFailed = OnMainThread(this, [this] { OnRewardedShowFailed(); }),
                  .rewardedClosed = OnMainThread(this, [this] { isAdOpen_ = false; }),
                  .bannerLoaded = OnMainThread(this, [this] { admobAds->ShowBanner(); }),
                  .impression = OnMainThread(this, RouteRevenue)});
}

void AdsController::OnInitialized() {
  LoadInterstitialUnlessReady();
  // Hidden until `AdmobAds` picks it, or it would flash up under the adaptive banner.
  HideBanner();
  // A loaded banner is not shown from here: `bannerLoaded` asks `AdmobAds`, which chooses among
  // the three banners.
  Mediation::Instance().LoadBanner();
  AdQuality::Instance().Initialize(Config::IRONSOURCE_DEV_KEY, AdQuality::LogLevel::Info, [](bool hasStarted) {
    hasStarted ? Log::Debug("Ad quality has started") : Log::Warning("Ad quality failed to start");
  });
  Mediation::Instance().ValidateIntegration();
  ReportQuietly([] { platform::Attribution::Instance().StartAdRevenue(); });
}

void AdsController::OnApplicationPause(bool isPaused) { Mediation::Instance().OnApplicationPause(isPaused); }

void AdsController::Finish(Action Request::*action) {
  // The whole request is emptied before the action runs. That keeps its other actions from running
  // later, and lets the action make a new request without losing it. When the chosen action is
  // empty, the request stays as it is.
  if (request_.*action) (std::exchange(request_, {}).*action)();
}

void AdsController::ShowInterstitial(Action interstitialShowFailedAction, Action interstitialClosedAction,
                                     const std::string& actionWatchLog, bool isShowBreakAd) {
  // The two rewarded actions stay empty, so a rewarded callback finds nothing to run for this
  // request.
  request_ = {.onInterstitialClosed = std::move(interstitialClosedAction),
              .onInterstitialShowFailed = std::move(interstitialShowFailedAction)};
  placementInterShow = actionWatchLog;
  // With nothing loaded the failure action runs before this method returns, so callers must be
  // ready for it at once.
  if (!Mediation::Instance().IsInterstitialReady()) return Finish(&Request::onInterstitialShowFailed);
  // An interstitial that the overlay already announced is still pending, so this one goes without
  // a second notice.
  if (!isShowBreakAd || isShownInter) return ShowAndReload();
  AdBreakBox::Setup()->Show(Owned(this, [this] {
    // Another ad can open during the half second of the overlay. Its request has then replaced
    // this one, so nothing is left to answer here.
    if (isAdOpen_) return;
    isShownInter = true;
    ShowAndReload();
  }));
}

void AdsController::ShowAndReload() {
  // Raised before the show call, so that a failure reported for it lowers the flag afterwards and
  // not before.
  isAdOpen_ = true;
  Mediation::Instance().ShowInterstitial();
  LoadInterstitialUnlessReady();
}

void AdsController::OnInterstitialClosed() {
  LoadInterstitialUnlessReady();
  // Both flags go down before the action runs, so an action that asks for the next ad finds none
  // open.
  isShownInter = isAdOpen_ = false;
  Finish(&Request::onInterstitialClosed);
}

void AdsController::OnInterstitialShowFailed() {
  isShownInter = isAdOpen_ = false;
  Finish(&Request::onInterstitialShowFailed);
}

void AdsController::OnRewardedShowFailed() {
  isAdOpen_ = false;
  Finish(&Request::onRewaredShowFailed);
}

bool AdsController::ShowRewardedVideo(Action rewardedShowFailedAction, Action rewardedClosedAction,
                                      const std::string& actionType) {
  // Video and interstitial endings share the same two actions, because it is not yet decided which
  // format will show. Closing the interstitial that stands in thus pays the reward, just as
  // watching the video does.
  request_ = {.onInterstitialClosed = rewardedClosedAction,
              .onInterstitialShowFailed = rewardedShowFailedAction,
              .onRewardedClosed = rewardedClosedAction,
              .onRewaredShowFailed = rewardedShowFailedAction};
  placementVideoRewardShow = actionType;
  if (IsRewardedVideoAvailable()) {
    Mediation::Instance().ShowRewardedVideo();
  } else if (Mediation::Instance().IsInterstitialReady()) {
    Mediation::Instance().ShowInterstitial();
  } else {
    // The failure action has already run when false is returned, so the caller must not run it
    // again.
    Finish(&Request::onRewaredShowFailed);
    return false;
  }
  isAdOpen_ = true;
  return true;
}

void AdsController::ShowBanner() { Mediation::Instance().DisplayBanner(); }
void AdsController::HideBanner() { Mediation::Instance().HideBanner(); }

bool AdsController::IsInterstitialAvailable() {
  // The load answers through callbacks, so a false result can mean that one is on its way.
  LoadInterstitialUnlessReady();
  return Mediation::Instance().IsInterstitialReady();
}

bool AdsController::IsRewardedVideoAvailable() const { return Mediation::Instance().IsRewardedVideoAvailable(); }

Routine AdsController::CheckInterstitial() {
  // Has no end of its own; it checks every five seconds for as long as the routine is kept
  // running.
  for (;;) {
    co_await Seconds(kInterstitialCheckTime);
    LoadInterstitialUnlessReady();
  }
}

void AdsController::RouteRevenue(const std::optional<platform::ImpressionData>& impression) {
  if (!impression) return;
  // An impression without a revenue figure is still reported, as 0.
  const double revenue = impression->revenue.value_or(0);
  // Straight to the service: revenue is reported whether or not `AnalyticsController` is ready.
  platform::Analytics::Instance().LogEvent("ad_impression", {{"ad_platform", Mediation::kName},
                                                             {"ad_source", impression->adNetwork},
                                                             {"ad_unit_name", impression->instanceName},
                                                             {"ad_format", impression->adUnit},
                                                             {"currency", kCurrency},
                                                             {"value", revenue}});
  AnalyticsController::LogAdRevenueAppsflyer(*impression);
  AdQuality::Instance().SendCustomMediationRevenue(AdTypeOf(impression->adUnit), revenue);
  platform::Social::Instance().LogPurchase(revenue, kCurrency);
}

}  // namespace pelmora

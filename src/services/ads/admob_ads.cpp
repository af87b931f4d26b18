/*
 * Decides when a screen's request for an ad goes on to `AdsController`, and runs the screen's
 * follow-up work when it does not. Two clocks, counted in `Update`, hold interstitials back; a
 * closed interstitial or a paid-out video sets both to zero. Each request is wrapped twice: the
 * screen's actions are tied to the current scene, and the bookkeeping around them to this
 * component. `Init` must run first, because banners and app-open ads wait for the mobile-ads
 * service to report that it has started.
 */
#include "services/ads/admob_ads.h"

#include "app/names.h"
#include "app/on_main_thread.h"
#include "app/use_profile.h"
#include "engine/core/saturating.h"
#include "engine/core/scenes.h"
#include "jigsaw/board/game_play_controller.h"
#include "platform/device.h"
#include "services/ads/ads_controller.h"
#include "services/ads/app_open_ad_manager.h"
#include "services/analytics/analytics_controller.h"
#include "services/remoteconfig/remote_config_controller.h"

namespace pelmora {
namespace {

using Remote = RemoteConfigController;

/// So that the first click interstitial of a run is not held back.
constexpr float kClickCountdownAtStart = 100;
constexpr std::chrono::seconds kAppOpenDelay{30};

// Strictly greater: with the default of 1, a player at level 1 sees no interstitial through this
// gate and one at level 2 can.
bool IsPastLevelGate() {
  return static_cast<float>(UseProfile::LevelUnlock()) > Remote::GetFloatConfig("level_start_show_initstiall", 1);
}

/// An ad outlives a change of scene, and what a screen asked for must not.
Action InThisScene(Action action) {
  // The owner is the scene root at the time of asking, so wrap an action when the request is made,
  // not when the ad closes.
  return Owned(Scenes::Root(), [action = std::move(action)] { Call(action); });
}

}  // namespace

const char* ToString(ActionWatchVideo action) {
  // Indexed by the enum's number, so the order must match `ActionWatchVideo`, and a new value
  // needs its name here at the same position.
  constexpr const char* kNames[] = {"None", "Skip_level", "Return",   "BuyStand",  "BuyExtral",         "ClaimSkin",
                                    "Hint", "Daily",      "FreeCoin", "UnlockPic", "ClaimX2DailyQuest", "SaveImage"};
  return kNames[static_cast<int>(action)];
}

float ExtraInterstitialDelay(int levelUnlock) {
  struct Step {
    int aboveLevel;
    float seconds;
  };
  // Highest step first, because the first match wins: level 120 gives 30 seconds, 60 gives 20, and
  // exactly 30 gives none.
  for (const Step step : {Step{100, 30}, Step{50, 20}, Step{30, 10}}) {
    if (levelUnlock > step.aboveLevel) return step.seconds;
  }
  return 0;
}

void AdmobAds::Init() {
  adsController->Init();
  countdownAds = 0;
  countdownAdsclick = kClickCountdownAtStart;
  // Starts the app-open delay at launch, so a return to the game within the first 30 seconds shows
  // no app-open ad.
  lastTimeShowAds = Clock::Now();
  platform::MobileAds::Instance().Initialize(OnMainThread(this, [this] { OnAdmobInitDone(); }));
}

void AdmobAds::OnAdmobInitDone() {
  isAdmobInitDone = true;
  // The first app-open ad is shown as soon as it loads, without the delay that
  // `OnApplicationPause` applies.
  AppOpenAdManager::Instance().LoadAd([] { AppOpenAdManager::Instance().ShowAdIfAvailable(); });
  banners_.Load();
}

void AdmobAds::OnApplicationPause(bool isPaused) {
  if (isPaused || !isAdmobInitDone || Scenes::CurrentName() == SceneName::LOADING_SCENE) return;
  if (Clock::Now() - lastTimeShowAds <= kAppOpenDelay) return;
  AppOpenAdManager::Instance().ShowAdIfAvailable();
  lastTimeShowAds = Clock::Now();
}

void AdmobAds::Update() {
  banners_.Update();
  // Stands still while no board exists, so time in menus does not bring the next in-game
  // interstitial closer.
  if (GamePlayController::Instance()) countdownAds += Clock::DeltaTime();
  countdownAdsclick += Clock::DeltaTime();
}

bool AdmobAds::ShowInterstitialClick(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                                     Action actionIniterShow, const std::string&) {
  const bool isDue =
      IsPastLevelGate() && countdownAdsclick > Remote::GetFloatConfig("delay_show_inter_button_click", 30);
  if (isShowImmediatly || isDue) {
    Request({actionWatchLog, InThisScene(actionIniterClose), InThisScene(actionIniterShow), false}, false);
  } else {
    Call(actionIniterClose);
  }
  return true;
}

bool AdmobAds::ShowInterstitial(bool, const std::string& actionWatchLog, Action actionIniterClose,
                                Action actionIniterShow, const std::string&, bool isShowBreakAds) {
  const Ref<GamePlayController> board = GamePlayController::Instance();
  // At level 60 with the default config this is 100 + 20, so more than 120 seconds on the board
  // must pass.
  const float delay =
      Remote::GetFloatConfig("delay_show_initi_ads", 100) + ExtraInterstitialDelay(UseProfile::LevelUnlock());
  // The tray asks some time after a piece settles, by when the player may have started another ad.
  if (board && !adsController->IsAdOpen() && IsPastLevelGate() && countdownAds > delay &&
      board->countPicesShowInter >= Remote::GetIntConfig("count_pices_done_show_inter", 5)) {
    AnalyticsController::LogInterBeginShow(actionWatchLog, UseProfile::LevelUnlock());
    Request({actionWatchLog, InThisScene(actionIniterClose), InThisScene(actionIniterShow), true}, isShowBreakAds);
  } else {
    Call(actionIniterClose);
  }
  return true;
}

void AdmobAds::Request(const Interstitial& request, bool isShowBreakAds) {
  // The close action is also the failure action, so the screen moves on either way. A failure
  // skips `OnInterstitialClosed`, and so leaves the counters and clocks as they were.
  adsController->ShowInterstitial(request.onClose, Owned(this, [this, request] { OnInterstitialClosed(request); }),
                                  request.placement, isShowBreakAds);
}

void AdmobAds::OnInterstitialClosed(const Interstitial& request) {
  UseProfile::SetNumberOfAdsInDay(SaturatingAdd(UseProfile::NumberOfAdsInDay(), 1));
  ++UseProfile::NumberOfAdsInPlay;
  Guard(this, request.onClose);
  Guard(this, request.onShow);
  AnalyticsController::LogInterShow(request.placement, UseProfile::LevelUnlock());
  countdownAds = countdownAdsclick = 0;
  // Looks the board up afresh, since the actions above may have ended it. Only an in-game request
  // uses up the settled pieces.
  if (request.isInGame && GamePlayController::Instance()) GamePlayController::Instance()->countPicesShowInter = 0;
}

void AdmobAds::ShowVideoReward(Action actionReward, Action actionNotLoadedVideo, Action, ActionWatchVideo actionType,
                               const std::string&) {
  // Offline, the action runs directly, before any event is logged or any request replaced.
  if (!platform::Device::IsReachable()) return Call(actionNotLoadedVideo);
  const std::string placement = ToString(actionType);
  AnalyticsController::LogVideoRewardCallShow(placement, UseProfile::CurrentLevel());
  const Action reward = InThisScene(std::move(actionReward));
  adsController->ShowRewardedVideo(InThisScene(std::move(actionNotLoadedVideo)),
                                   Owned(this, [this, reward, placement] { OnVideoRewarded(reward, placement); }),
                                   placement);
}

void AdmobAds::OnVideoRewarded(const Action& actionReward, const std::string& placement) {
  // Also reached when an interstitial stood in for the video, since `AdsController` gives both
  // endings the same action.
  countdownAds = countdownAdsclick = 0;
  Guard(this, actionReward);
  AnalyticsController::LogVideoRewardShow(placement, UseProfile::CurrentLevel());
}

}  // namespace pelmora

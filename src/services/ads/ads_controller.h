#pragma once

#include <optional>
#include <string>

#include "app/prelude.h"

namespace platform {
struct ImpressionData;
}

namespace pelmora {

class AdmobAds;

/// The game's side of the ad-mediation service, for `AdmobAds`. It holds one request at a time, which a new one
/// replaces; a request ends with the first of its actions that runs.
class AdsController : public Component {
 public:
  Ref<AdmobAds> admobAds;
  std::string placementInterShow;
  std::string placementVideoRewardShow;

  void Init();

  void ShowInterstitial(Action interstitialShowFailedAction, Action interstitialClosedAction,
                        const std::string& actionWatchLog, bool isShowBreakAd);
  /// An interstitial stands in when no video is loaded. False when there is neither.
  bool ShowRewardedVideo(Action rewardedShowFailedAction, Action rewardedClosedAction, const std::string& actionType);
  /// An interstitial or a video is on the screen, and a new request would take away what its closing owes.
  bool IsAdOpen() const { return isAdOpen_; }
  void ShowBanner();
  void HideBanner();

  /// Asking loads one when none is ready.
  bool IsInterstitialAvailable();
  /// Nothing in the game calls it yet; it asks `IsInterstitialAvailable`.
  bool CanShowInterstitial() { return IsInterstitialAvailable(); }
  bool IsRewardedVideoAvailable() const;
  /// Keeps an interstitial loaded.
  /// Nothing in the game calls it yet.
  Routine CheckInterstitial();

 private:
  struct Request {
    Action onInterstitialClosed;
    Action onInterstitialShowFailed;
    Action onRewardedClosed;
    Action onRewaredShowFailed;
  };

  void OnApplicationPause(bool isPaused) override;
  void OnInitialized();
  void OnInterstitialClosed();
  void OnInterstitialShowFailed();
  void OnRewardedShowFailed();
  /// Ends the request with that action, when it has one.
  void Finish(Action Request::*action);
  void ShowAndReload();
  static void RouteRevenue(const std::optional<platform::ImpressionData>& impression);

  Request request_;
  bool isAdOpen_ = false;
  /// An interstitial that the ad break announced has not ended yet.
  bool isShownInter = false;
};

}  // namespace pelmora

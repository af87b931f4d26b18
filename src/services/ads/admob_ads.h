#pragma once

#include <string>

#include "app/prelude.h"
#include "services/ads/ad_banners.h"

namespace pelmora {

class AdsController;

/// What a rewarded video pays for. The name is the placement that the events carry.
enum class ActionWatchVideo {
  None = 0,
  Skip_level = 1,
  Return = 2,
  BuyStand = 3,
  BuyExtral = 4,
  ClaimSkin = 5,
  Hint = 6,
  Daily = 7,
  FreeCoin = 8,
  UnlockPic = 9,
  ClaimX2DailyQuest = 10,
  SaveImage = 11,
};

const char* ToString(ActionWatchVideo action);

/// The seconds of board time that far-advanced players get on top of the delay between in-game interstitials.
float ExtraInterstitialDelay(int levelUnlock);

/// The ads, as every screen sees them: `GameController::Instance()->admobAds`. Ads never block a screen: pass the
/// work that follows as the close action, and it runs, at once when no ad is due or ready. Any action may be empty,
/// and none runs after the scene that asked has ended.
class AdmobAds : public Component {
 public:
  Ref<AdsController> adsController;
  /// Seconds on a jigsaw board, and seconds anywhere, since the last interstitial or rewarded video.
  float countdownAds = 0;
  float countdownAdsclick = 0;

  void Init();

  /// After a button that leaves a screen. `isShowImmediatly` passes over the level gate and the delay.
  bool ShowInterstitialClick(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                             Action actionIniterShow = {}, const std::string& level = "");
  /// During play, once enough time has passed and enough pieces have settled.
  bool ShowInterstitial(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                        Action actionIniterShow = {}, const std::string& level = "", bool isShowBreakAds = false);
  /// At most one of the first two actions runs, once; neither when the player closes the video early.
  void ShowVideoReward(Action actionReward, Action actionNotLoadedVideo, Action actionClose,
                       ActionWatchVideo actionType, const std::string& level = "");

  /// Nothing in the game calls `InitBannerAdmob`, `DestroyBanner`, `IsCooldownAdmobBanner` or
  /// `SetIsCooldownAdmobBanner` yet.
  void InitBannerAdmob() { banners_.Load(); }
  void ShowBanner() { banners_.Show(); }
  void ShowBannerCollap() { banners_.ShowCollapsible(); }
  /// Hides all three banners.
  void DestroyBanner() { banners_.HideAll(); }
  bool IsCooldownAdmobBanner() const { return banners_.IsCooldown(); }
  void SetIsCooldownAdmobBanner(bool value) { banners_.SetCooldown(value); }

 private:
  /// One interstitial that a screen asked for.
  struct Interstitial {
    std::string placement;
    Action onClose;
    Action onShow;
    bool isInGame;
  };

  void Awake() override { banners_.mediation = adsController; }
  void Update() override;
  void OnApplicationPause(bool isPaused) override;
  void OnDestroy() override { banners_.Destroy(); }
  void OnAdmobInitDone();
  void Request(const Interstitial& request, bool isShowBreakAds);
  void OnInterstitialClosed(const Interstitial& request);
  void OnVideoRewarded(const Action& actionReward, const std::string& placement);

  AdBanners banners_;
  bool isAdmobInitDone = false;
  /// The last try at an app-open ad.
  DateTime lastTimeShowAds;
};

}  // namespace pelmora

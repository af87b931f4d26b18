#pragma once

#include <memory>

#include "app/prelude.h"
#include "platform/mobile_ads.h"

namespace pelmora {

class AdsController;

/// Reports what an ad of the mobile-ads service earned. `format` is "banner", "collapsible" or "app_open".
void ReportAdRevenue(const char* format, const platform::AdValue& value);

/// The bottom of the screen, for `AdmobAds`. One banner shows at a time: the collapsible one for half a minute when a
/// screen asks for it, else the adaptive one, which reloads itself, else the mediation service's.
class AdBanners : public Tracked {
 public:
  Ref<AdsController> mediation;

  /// Once the mobile-ads service has started.
  void Load();
  /// Once a frame.
  void Update();
  void Show();
  void ShowCollapsible();
  void HideAll();
  void Destroy();

  bool IsCooldown() const { return isCooldown_; }
  /// Also keeps the adaptive banner from reloading for a few seconds more.
  void SetCooldown(bool value);

 private:
  void LoadAdaptive();
  void OnAdaptiveLoaded();
  void OnAdaptiveFailed();
  void LoadBannerCollap();
  void DestroyBannerCollap();
  void ShowBannerAdmob();
  void ShowMaxIS();

  std::shared_ptr<platform::BannerView> _bannerView;
  platform::AdRequest bannerHomeLoadRequest;
  bool isLoadedBannerAdmob = false;
  /// A load is pending or has failed.
  bool _isTryLoadAdmobBanner = false;
  bool _isShowAdmobBanner = false;
  /// Seconds of real time to the next reload.
  double _cooldownAdmobBannerTimer = 0;
  bool isCooldown_ = false;

  std::shared_ptr<platform::BannerView> _bannerViewCollap;
  bool isLoadedCollap = false;
  bool isShowingCollap = false;
  bool _isShowAdmobCollap = false;
  /// Seconds of game time on the screen.
  float timerCooldownDestroyCollap = 0;
};

}  // namespace pelmora

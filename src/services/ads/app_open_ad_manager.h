#pragma once

#include <memory>

#include "app/singleton.h"
#include "platform/mobile_ads.h"

namespace pelmora {

/// Keeps one app-open ad loaded, and shows it when `AdmobAds` says that the player has come back.
class AppOpenAdManager : public SingletonClass<AppOpenAdManager>, public Tracked {
 public:
  /// `actionLoadDone` runs only when one has loaded.
  void LoadAd(Action actionLoadDone = {});
  /// A new user's first chance passes without an ad, unless remote config says otherwise.
  void ShowAdIfAvailable();

  /// One is loaded and has not gone stale.
  bool IsAdAvailable() const;
  static bool IsEnableAppOpenAds();

 private:
  void DropAndReload();

  std::shared_ptr<platform::AppOpenAd> ad;
  bool isShowingAd = false;
  UtcTime loadTime;
};

}  // namespace pelmora

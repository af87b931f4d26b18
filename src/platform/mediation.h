#pragma once

// The service that picks among ad networks for interstitials, rewarded videos and a fallback banner. It is called
// on the main thread; its events may come on any, and each of them may be left empty.

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace platform {

/// One ad that was seen.
struct ImpressionData {
  std::string adNetwork;
  std::string instanceName;
  /// "banner", "interstitial" or "rewarded_video".
  std::string adUnit;
  /// In US dollars.
  std::optional<double> revenue;
};

class Mediation {
 public:
  enum class AdUnit { Banner, Interstitial, RewardedVideo };

  struct Events {
    std::function<void()> initialized;
    std::function<void()> interstitialLoadFailed;
    std::function<void()> interstitialShowFailed;
    std::function<void()> interstitialClosed;
    /// The video was watched to its end.
    std::function<void()> rewarded;
    std::function<void()> rewardedShowFailed;
    /// The video has left the screen, watched or not. It may come before or after `rewarded`.
    std::function<void()> rewardedClosed;
    std::function<void()> bannerLoaded;
    std::function<void(std::optional<ImpressionData>)> impression;
  };

  /// What revenue reports call this service.
  static constexpr const char* kName = "ironsource";

  static Mediation& Instance();
  virtual ~Mediation() = default;

  // Before `Init`.
  virtual void SetConsent(bool hasConsent) = 0;
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  /// Lets it load again by itself when the network comes back.
  virtual void TrackNetworkState(bool isOn) = 0;

  virtual void Init(const std::string& appKey, std::set<AdUnit> units, Events events) = 0;
  /// Logs how it is set up.
  virtual void ValidateIntegration() = 0;
  virtual void OnApplicationPause(bool isPaused) = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;

  /// Rewarded videos load by themselves.
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;

  /// Of the standard size, at the bottom.
  virtual void LoadBanner() = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
};

/// The mediation service's add-on that watches the quality of the ads.
class AdQuality {
 public:
  enum class LogLevel { Error, Info };
  enum class AdType { Unknown, Banner, Interstitial, RewardedVideo };

  static AdQuality& Instance();
  virtual ~AdQuality() = default;

  virtual void Initialize(const std::string& appKey, LogLevel logLevel,
                          std::function<void(bool hasStarted)> onDone) = 0;
  /// For an ad that the game mediated itself.
  virtual void SendCustomMediationRevenue(AdType type, double revenue) = 0;
};

}  // namespace platform

// Mediation with one network to choose from: the house.

#include "platform/mediation.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/timer.h"
#include "platform/device.h"
#include "platform/local/faults.h"
#include "platform/local/house_ads.h"

namespace platform {
namespace {

using namespace engine;

/// Longer than the direct network takes, whose banner is the first choice.
constexpr float kStartTime = 0.75f;

/// Made-up earnings, so that the revenue reports have something to carry.
const ImpressionData kBanner{"house", "house_banner", "banner", 0.0002};
// 0.005 dollars for one impression, so a thousand of them report 5 dollars.
const ImpressionData kInterstitial{"house", "house_interstitial", "interstitial", 0.005};
const ImpressionData kRewarded{"house", "house_rewarded", "rewarded_video", 0.012};

// A load is a timer that sets a flag, and a show spends that flag. An interstitial has to be
// requested again after it is shown, while a video starts its next load by itself.
class HouseMediation final : public Mediation, public Tracked {
  void SetConsent(bool hasConsent) override { hasConsent_ = hasConsent; }
  void SetMetaData(const std::string& key, const std::string& value) override { metaData_[key] = value; }
  void TrackNetworkState(bool isOn) override { tracksNetwork_ = isOn; }
  void OnApplicationPause(bool isPaused) override { isPaused_ = isPaused; }

  void Init(const std::string&, std::set<AdUnit> units, Events events) override {
    units_ = std::move(units);
    events_ = std::move(events);
    // The first video is ready no sooner than 0.75 + 1 = 1.75 seconds after this call, because its
    // load starts when this timer ends.
    Later(kStartTime, [this] {
      LoadVideo();
      Call(events_.initialized);
    });
  }

  void ValidateIntegration() override {
    std::string setUp = fmt::format("House ads: {} units, consent {}", units_.size(), hasConsent_);
    for (const auto& [key, value] : metaData_) setUp += fmt::format(", {} {}", key, value);
    Log::Debug(setUp);
  }

  void LoadInterstitial() override {
    // The units are empty until `Init`, so an earlier request does nothing. A request during a
    // load is dropped, or one miss would be reported twice.
    if (!units_.contains(AdUnit::Interstitial) || interstitialLoad_.IsRunning()) return;
    interstitialLoad_ = Later(kAdLoadTime, [this] {
      hasInterstitial_ = HasAdFill();
      if (hasInterstitial_) return;
      Call(events_.interstitialLoadFailed);
      RetryWhenBackOnline([this] { LoadInterstitial(); });
    });
  }

  // Fill is asked for again, as the device may have gone offline since the load. The flag stays
  // set, so the ad is ready again when fill returns.
  bool IsInterstitialReady() const override { return hasInterstitial_ && HasAdFill(); }

  void ShowInterstitial() override {
    const auto close = [this](bool) { Call(events_.interstitialClosed); };
    if (!IsInterstitialReady() || !FullScreenAd::Show(FullScreenAd::Kind::Interstitial, close)) {
      return Call(events_.interstitialShowFailed);
    }
    // Cleared only after `Show` has succeeded. An ad refused because another is on the screen is
    // kept for the next try.
    hasInterstitial_ = false;
    Call(events_.impression, kInterstitial);
  }

  bool IsRewardedVideoAvailable() const override { return hasVideo_ && HasAdFill() && !Faults::Current().rewardedLoad; }

  void ShowRewardedVideo() override {
    // A video closed early gives `rewardedClosed` alone; one watched to its end gives `rewarded`
    // right after it.
    const auto close = [this](bool wasWatched) {
      Call(events_.rewardedClosed);
      if (wasWatched) Call(events_.rewarded);
    };
    if (!IsRewardedVideoAvailable() || !FullScreenAd::Show(FullScreenAd::Kind::Rewarded, close)) {
      return Call(events_.rewardedShowFailed);
    }
    // Takes away the video just shown at once and starts loading the next while this one is still
    // on the screen.
    LoadVideo();
    Call(events_.impression, kRewarded);
  }

  void LoadBanner() override {
    if (!units_.contains(AdUnit::Banner)) return;
    banner_.Load(BannerSlot::kPlain, [this](bool hasLoaded) {
      // A failed banner has no event of its own; it leads at most to a retry.
      hasLoaded ? Call(events_.bannerLoaded) : RetryWhenBackOnline([this] { LoadBanner(); });
    });
  }
  void DisplayBanner() override { banner_.SetShown(true); }
  void HideBanner() override { banner_.SetShown(false); }

  void LoadVideo() {
    // Fill plays no part here, since `IsRewardedVideoAvailable` asks for it at the time of the
    // question. A video loaded offline therefore needs no retry.
    hasVideo_ = false;
    Later(kAdLoadTime, [this] { hasVideo_ = units_.contains(AdUnit::RewardedVideo); });
  }

  TaskHandle Later(float seconds, Action action) {
    return Timer::After(this, seconds, std::move(action), Timing::Unscaled);
  }

  void RetryWhenBackOnline(Action load) {
    // A miss while the device is online, as when the settings refuse ads, is not retried;
    // otherwise it would load and fail in a loop.
    if (tracksNetwork_ && !Device::IsReachable()) StartRoutine(this, WhenBackOnline(std::move(load)));
  }

  // Takes the action by value, because the routine outlives the call that started it and a
  // reference would dangle.
  Routine WhenBackOnline(Action load) {
    while (isPaused_ || !Device::IsReachable()) co_await RealSeconds(kAdLoadTime);
    load();
  }

  Events events_;
  std::set<AdUnit> units_;
  std::map<std::string, std::string> metaData_;
  bool hasConsent_ = false;
  bool tracksNetwork_ = false;
  bool isPaused_ = false;
  bool hasInterstitial_ = false;
  bool hasVideo_ = false;
  TaskHandle interstitialLoad_;
  // Declared after `events_`, so it is destroyed first and its callback cannot meet destroyed
  // events.
  BannerSlot banner_{[this] { Call(events_.impression, kBanner); }};
};

/// Reports to the log.
class LocalAdQuality final : public AdQuality {
  void Initialize(const std::string&, LogLevel logLevel, std::function<void(bool)> onDone) override {
    logLevel_ = logLevel;
    onDone(true);
  }

  void SendCustomMediationRevenue(AdType type, double revenue) override {
    // Indexed by `AdType`, so the order must match that enum: `RewardedVideo` is 3 and gives
    // "rewarded video".
    constexpr const char* kTypeNames[] = {"unknown", "banner", "interstitial", "rewarded video"};
    if (logLevel_ == LogLevel::Info)
      Log::Debug("Ad quality: {} earned {} USD", kTypeNames[static_cast<int>(type)], revenue);
  }

  LogLevel logLevel_ = LogLevel::Error;
};

}  // namespace

Mediation& Mediation::Instance() { return World::Current().State<HouseMediation>(); }
AdQuality& AdQuality::Instance() { return World::Current().State<LocalAdQuality>(); }

}  // namespace platform

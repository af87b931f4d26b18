// Banners and app-open ads from the house.

#include "platform/mobile_ads.h"

#include "engine/core/timer.h"
#include "engine/core/world.h"
#include "platform/local/house_ads.h"

namespace platform {
namespace {

using namespace engine;

// The mediation's 0.75 seconds count on this being shorter. Raise the two together.
constexpr float kStartTime = 0.5f;

/// Made-up earnings, so that the revenue reports have something to carry.
const AdValue kBannerValue{200, "USD"};
// 4000 / 1,000,000 = 0.004 dollars for one impression.
const AdValue kAppOpenValue{4000, "USD"};

class HouseBanner final : public BannerView {
 public:
  explicit HouseBanner(Events events) : events_(std::move(events)) {}

  void Load(const AdRequest& request) override {
    // The presence of the extra decides; its value is not read.
    slot_.Load(request.extras.contains("collapsible") ? BannerSlot::kCollapsible : BannerSlot::kPlain,
               [this](bool hasLoaded) { Call(hasLoaded ? events_.loaded : events_.loadFailed); });
  }
  void Show() override { slot_.SetShown(true); }
  void Hide() override { slot_.SetShown(false); }

 private:
  Events events_;
  // Its destructor clears the card, which takes the banner off the screen when the view is
  // destroyed.
  BannerSlot slot_{[this] { Call(events_.paid, kBannerValue); }};
};

class HouseAppOpenAd final : public AppOpenAd {
  void Show(Events events) override {
    // Holds a copy of the events and not `this`, so the ad object may be released while its
    // picture is still on the screen.
    const auto close = [events](bool) { Call(events.closed); };
    // The ad is marked as spent before `Show` is tried, so a failed attempt uses it up too, and a
    // second call ends in `showFailed`.
    if (std::exchange(isSpent_, true) || !FullScreenAd::Show(FullScreenAd::Kind::Interstitial, close)) {
      return Call(events.showFailed);
    }
    Call(events.opened);
    Call(events.impression);
    Call(events.paid, kAppOpenValue);
  }

  bool isSpent_ = false;
};

class HouseAds final : public MobileAds, public Tracked {
  void Initialize(std::function<void()> onDone) override {
    Timer::After(this, kStartTime, std::move(onDone), Timing::Unscaled);
  }

  std::shared_ptr<BannerView> CreateBanner(const std::string&, BannerView::Events events) override {
    return std::make_shared<HouseBanner>(std::move(events));
  }

  void LoadAppOpenAd(const std::string&, const AdRequest&, AppOpenCallback onDone) override {
    // Fill is asked for when the load time is over, not when the load is requested.
    const auto arrive = [onDone] {
      HasAdFill() ? onDone(std::make_shared<HouseAppOpenAd>(), "") : onDone(nullptr, "No fill.");
    };
    Timer::After(this, kAdLoadTime, arrive, Timing::Unscaled);
  }
};

}  // namespace

MobileAds& MobileAds::Instance() { return World::Current().State<HouseAds>(); }

}  // namespace platform

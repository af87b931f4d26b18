#pragma once

// What the local ad services show: cards of the game's own pictures, marked as test ads. The game registers their
// layouts as templates.

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace platform {

/// Whether a request for an ad finds one: the device is online and the settings allow it.
bool HasAdFill();

/// Seconds that an ad takes to load.
constexpr float kAdLoadTime = 1;

/// An ad that covers the screen, takes the pointer and silences the game until it is closed.
class FullScreenAd : public engine::Component {
 public:
  enum class Kind { Interstitial, Rewarded };
  static constexpr const char* kTemplate = "Platform/FullScreenAd";

  engine::Ref<engine::Button> adClose;
  /// A rewarded video's parts: the seconds left and their bar, and what takes their place when the reward is earned.
  engine::Ref<engine::Object> waiting;
  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::Graphic> progress;
  engine::Ref<engine::Object> earned;

  /// False when it cannot show, as while another does. `onClosed` is told whether it was watched to its end.
  static bool Show(Kind kind, std::function<void(bool wasWatched)> onClosed);

 private:
  void Update() override;
  void OnApplicationPause(bool isPaused) override { isPaused_ = isPaused; }
  void Refresh();
  void Close();
  bool WasWatched() const;

  Kind kind_ = Kind::Interstitial;
  std::function<void(bool)> onClosed_;
  double shownTime_ = 0;
  bool isPaused_ = false;
};

/// One banner's place along the bottom of the screen. It is seen while it is shown and holds an ad.
class BannerSlot : public engine::Tracked {
 public:
  static constexpr const char* kPlain = "Platform/Banner";
  static constexpr const char* kCollapsible = "Platform/CollapsibleBanner";

  /// `onImpression` runs when an ad is first seen.
  explicit BannerSlot(engine::Action onImpression) : onImpression_(std::move(onImpression)) {}
  ~BannerSlot() override { Clear(); }

  /// Replaces the ad, after a while, with one of that layout.
  void Load(const char* layout, std::function<void(bool hasLoaded)> onDone);
  void SetShown(bool isShown);

 private:
  void Clear();

  engine::Action onImpression_;
  engine::Ref<engine::Object> card_;
  bool isShown_ = true;
  bool wasSeen_ = false;
};

}  // namespace platform

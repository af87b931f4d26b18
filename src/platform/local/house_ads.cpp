/*
 * Shows full-screen and banner ads built from templates. Show opens a full-screen ad and mutes the
 * sound, Update adds up its time, and Close unmutes and reports whether it was watched. The
 * onScreen reference allows one such ad at a time.
 */
#include "platform/local/house_ads.h"

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/scenes.h"
#include "engine/core/timer.h"
#include "platform/device.h"
#include "platform/local/faults.h"
#include "platform/settings.h"

namespace platform {

using namespace engine;

namespace {

constexpr double kTimeBeforeClose = 1;
constexpr double kVideoTime = 5;

Ref<FullScreenAd> onScreen;

}  // namespace

bool HasAdFill() { return Settings::Current().adsFill && Device::IsReachable(); }

bool FullScreenAd::Show(Kind kind, std::function<void(bool)> onClosed) {
  // After false, onClosed is never called.
  if (onScreen || Faults::Current().adShow) return false;
  onScreen = Templates::Instantiate<FullScreenAd>(kTemplate, Scenes::Survivors());
  onScreen->kind_ = kind;
  onScreen->onClosed_ = std::move(onClosed);
  onScreen->adClose->onClick.Connect(onScreen.Get(), &FullScreenAd::Close);
  onScreen->Refresh();
  Audio::SetMuted(Audio::MuteReason::FullScreenAd, true);
  return true;
}

// The tolerance lets summed frame times that fall just short of five seconds count as watched.
bool FullScreenAd::WasWatched() const { return shownTime_ + kTimeTolerance >= kVideoTime; }

void FullScreenAd::Update() {
  if (!isPaused_) shownTime_ += Clock::UnscaledDeltaTime();
  Refresh();
}

void FullScreenAd::Refresh() {
  const bool isVideo = kind_ == Kind::Rewarded;
  // A rewarded ad can be closed at any time, at the cost of the reward; the other kind holds its
  // button back for a second.
  adClose->Node().SetActive(isVideo || shownTime_ + kTimeTolerance >= kTimeBeforeClose);
  waiting->SetActive(isVideo && !WasWatched());
  earned->SetActive(isVideo && WasWatched());
  // Rounded up: after 3.2 seconds 1.8 remain, which shows as 2.
  countdown->text = std::to_string(static_cast<int>(std::ceil(std::max(kVideoTime - shownTime_, 0.0))));
  progress->fillAmount = Clamp01(static_cast<float>(shownTime_ / kVideoTime));
}

void FullScreenAd::Close() {
  onScreen = nullptr;
  Audio::SetMuted(Audio::MuteReason::FullScreenAd, false);
  Node().SetActive(false);
  Node().Destroy();
  Call(onClosed_, WasWatched());
}

void BannerSlot::Load(const char* layout, std::function<void(bool)> onDone) {
  const auto arrive = [this, layout, onDone] {
    // Checked when the load time is over, not when Load is called. A failed load leaves the
    // earlier card in place.
    const bool hasLoaded = HasAdFill() && !Faults::Current().bannerLoad;
    if (hasLoaded) {
      Clear();
      card_ = Templates::Instantiate(layout, Scenes::Survivors());
      wasSeen_ = false;
      SetShown(isShown_);
    }
    onDone(hasLoaded);
  };
  Timer::After(this, kAdLoadTime, arrive, Timing::Unscaled);
}

void BannerSlot::SetShown(bool isShown) {
  isShown_ = isShown;
  if (!card_) return;
  card_->SetActive(isShown);
  // Counts one impression for each loaded card, the first time it is shown; hiding and showing it
  // again adds none.
  if (isShown && !std::exchange(wasSeen_, true)) onImpression_();
}

void BannerSlot::Clear() {
  if (card_) card_->Destroy();
}

}  // namespace platform

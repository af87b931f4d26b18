/*
 * Counts down on one shared overlay, then hides it and runs the stored action.
 */
#include "services/ads/ad_break_box.h"

#include "engine/core/scenes.h"
#include "engine/core/timer.h"
#include "screens/popups/path_prefabs.h"

namespace pelmora {
namespace {

constexpr float kBreakTime = 0.5f;

}  // namespace

Ref<AdBreakBox> AdBreakBox::Setup() {
  if (!instance) instance = Templates::Instantiate<AdBreakBox>(PathPrefabs::AD_BREAK_BOX);
  instance->Node().SetActive(true);
  return instance;
}

void AdBreakBox::Show(Action actionShowAds) {
  actionShowAds_ = std::move(actionShowAds);
  isCoolDownShowAds = true;
  timer = 0;
}

void AdBreakBox::Update() {
  if (!isCoolDownShowAds) return;
  timer += Clock::DeltaTime();
  // The tolerance lets a sum of frame times that lands a hair under 0.5 count as done.
  if (timer + kTimeTolerance < kBreakTime) return;
  isCoolDownShowAds = false;
  Close();
  // Moved out before it runs, so an action that calls `Show` again keeps its new one.
  Call(std::exchange(actionShowAds_, {}));
}

}  // namespace pelmora

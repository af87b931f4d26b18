/*
 * Moves a tutorial's pointing hand, the hint button's pulse and the tray's scrolling. Each new
 * motion first stops the one it replaces, so that two never drive the same object.
 */
#include "jigsaw/play/hint_hand.h"

namespace pelmora {
namespace {

constexpr float kHandFadeTime = 0.5f;

}  // namespace

void HintHand::MoveContetnScr(int id, Action callback) {
  for (const Ref<TrayItem>& item : tray->Items()) {
    if (item->id != id) continue;
    // Stopping the old routine also drops its callback, which would otherwise run for an item no
    // longer wanted.
    scrolling_.Stop();
    tween::Kill(tray);
    scrolling_ = StartRoutine(ScrollThen(item, std::move(callback)));
    return;
  }
}

Routine HintHand::ScrollThen(Ref<TrayItem> item, Action callback) {
  // With the default layout this is 30 + 280 / 2 + 30 = 200.
  const int viewX = paddingLeft + paddingCellSize / 2 + paddingSpacing;
  co_await tray->BringIntoView(item, rewindTime_, viewX);
  Call(callback);
}

void HintHand::ResetAnimHint() {
  timerCountUseHint = 0;
  SetPulse(false);
}

void HintHand::StartAnimHint() { SetPulse(true); }

void HintHand::SetPulse(bool isOn) {
  isPlayanim = isOn;
  // Rewound when switching off too, so that the pulse rests in its first pose, not halfway through
  // a swell.
  hintPulse->Rewind();
  hintPulse->SetEnabled(isOn);
  hintPulse->Node().Child(0)->SetActive(isOn);
}

void HintHand::ShowHand(Vec2 position) {
  Object& object = hand->Node();
  tween::Kill(hand);
  tween::Kill(object);
  object.SetActive(true);
  object.BringToFront();
  object.SetWorldPosition(position);
  hand->color = kClear;
  tween::Tint(hand, kWhite, kHandFadeTime);
}

void HintHand::HideHand(Vec2 position) {
  tween::Kill(hand);
  tween::Tint(hand, kClear, kHandFadeTime).OnComplete(this, [this, position] {
    hand->Node().SetActive(false);
    hand->Node().SetWorldPosition(position);
  });
}

}  // namespace pelmora

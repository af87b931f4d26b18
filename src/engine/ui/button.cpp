/*
 * Eases `depth_` between 0, at rest, and 1, fully pressed, and lets `Style` turn it into a
 * smaller, darker look. The button's rectangle catches the pointer whether or not it is
 * interactable.
 */
#include "engine/ui/button.h"

#include "engine/core/clock.h"
#include "engine/ui/presenter.h"

namespace engine {
namespace {

constexpr float kPressTime = 0.05f;
constexpr float kReleaseTime = 0.12f;
constexpr float kPressedScale = 0.95f;
constexpr Color kPressedShade{0.92f, 0.92f, 0.92f, 1};
constexpr float kDisabledGrey = 0.75f;

}  // namespace

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable) onClick.Emit();
}

void Button::Update() {
  // The negative divisor makes the step run backwards: 0.06 s after release from full depth, 1 -
  // 0.06 / 0.12 leaves 0.5.
  depth_ = Clamp01(depth_ + Clock::UnscaledDeltaTime() / (isPressed_ ? kPressTime : -kReleaseTime));
}

void Button::OnDisable() {
  isPressed_ = false;
  depth_ = 0;
}

void Button::Style(Presenter& presenter) {
  Presenter::State& state = presenter.state;
  if (!interactable && dimsWhenDisabled) state.grey = std::max(state.grey, kDisabledGrey);
  // Only the looks shrink: a press at the very edge must still be on the button when it is released.
  if (!showsPress || depth_ == 0 || !presenter.IsDrawing()) return;
  const float scale = Lerp(1.f, kPressedScale, depth_);
  // The shift keeps the centre in place: at scale 0.95 a centre at 100 becomes 5 + 95 = 100.
  state.toWorld = state.toWorld * Affine::From(state.rect.Center() * (1 - scale), 0, Vec2(scale));
  state.color = state.color * Lerp(kWhite, kPressedShade, depth_);
}

void Button::Draw(Presenter& presenter) { presenter.CatchPointer(presenter.state.rect); }

}  // namespace engine

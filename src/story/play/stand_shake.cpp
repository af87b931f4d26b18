/*
 * Moves the object to a random point around its resting place each frame until the duration runs
 * out, then puts it back.
 */
#include "story/play/stand_shake.h"

#include "engine/core/random.h"

namespace pelmora {

void StandShake::Awake() {
  mInstance = this;
  if (!camTransform) camTransform = Node();
}

void StandShake::Vibrate(float duration, float amount) {
  // In the middle of a shake the object is not where it belongs.
  if (!std::exchange(isShake, true)) originalPos = camTransform->position;
  shakeDuration = duration;
  shakeAmount = amount;
}

void StandShake::StopVibrate() {
  if (std::exchange(isShake, false)) camTransform->position = originalPos;
  shakeDuration = 0;
}

void StandShake::Update() {
  if (!isShake) return;
  if (shakeDuration <= 0) return StopVibrate();
  // The square root spreads the points evenly over the disc instead of crowding them at the
  // centre: a draw of 0.25 gives half the amount.
  const Vec2 offset(shakeAmount * std::sqrt(Random::Range(0.f, 1.f)), 0);
  camTransform->position = Affine::From(originalPos, Random::Range(0.f, 360.f)) * offset;
  // At the default factor of 2, a duration of 1 lasts half a second.
  shakeDuration -= Clock::DeltaTime() * decreaseFactor;
}

}  // namespace pelmora

#pragma once

#include "app/prelude.h"

namespace pelmora {

/// Shakes an object for a moment: the play area, when a heart is lost.
class StandShake : public Component {
 public:
  /// Its own object when this is empty.
  Ref<Object> camTransform;
  /// How many times faster than the clock a shake's duration runs out.
  float decreaseFactor = 2;

  static Ref<StandShake> Instance() { return mInstance; }

  /// `amount` is the largest offset, in pixels.
  void Vibrate(float duration, float amount);
  void StopVibrate();

 private:
  void Awake() override;
  void Update() override;

  static inline Ref<StandShake> mInstance;
  float shakeDuration = 0;
  float shakeAmount = 0.4f;
  bool isShake = false;
  Vec2 originalPos{0, 0};
};

}  // namespace pelmora

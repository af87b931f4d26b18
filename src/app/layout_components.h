#pragma once

#include "app/prelude.h"

namespace pelmora {

/// Brings the top edge of a stretched panel down from under a notch, when it wakes.
class SafeAreaTop : public Component {
  void Awake() override;
};

/// Hides its object, or returns it to `SimplePool`, `time` seconds after each time it is shown.
class DisableMe : public Component {
 public:
  float time = 0;
  bool isPool = false;

 private:
  void OnEnable() override;
};

/// Zooms its object's camera so that `sceneWidth` world units fill the screen's width.
class MatchWidth : public Component {
 public:
  float sceneWidth = 10;

  /// Fits the camera's height to the screen. Nothing in the game calls it yet.
  void Init();
};

}  // namespace pelmora

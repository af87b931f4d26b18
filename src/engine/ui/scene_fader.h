#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

/// Changes the scene behind a veil. The veil takes the pointer while it falls, so nothing can be tapped twice.
class SceneFader {
 public:
  /// Each half takes 1 / `speed` seconds of real time. Ignored while the veil is already falling.
  static void Fade(const std::string& scene, Color color, float speed);
  /// True from the call until the new scene is in full view.
  static bool IsFading();
};

}  // namespace engine

#pragma once

#include "engine/core/math.h"

namespace engine {

/// The virtual screen: 1080x1920, growing taller or wider with the window from 9:21 to 3:4, letterboxed beyond.
class Screen {
 public:
  static constexpr Vec2 kReference{1080, 1920};

  static Vec2 Size();
  /// Width over height.
  static float Aspect() { return Size().x / Size().y; }
  /// Window pixels to one virtual pixel.
  static float Scale();
  /// Where the virtual screen lies in the window, in window pixels from its bottom left.
  static Rect Viewport();
  /// The part that no notch or rounded corner hides.
  static Rect SafeArea();

  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  static void Resize(Vec2 windowSize);
  static void SetUnsafeMargins(Insets margins);
};

}  // namespace engine

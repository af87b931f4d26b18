#pragma once

#include <cstdint>

namespace engine {

/// What kind of motion the frames have, so that the window may draw motion that nobody is waiting on less often. A
/// loop that goes on for ever looks the same at a lower rate; what answers the player or is on its way somewhere
/// does not.
class Motion {
 public:
  /// Motion that ends somewhere: a finished tween, a fade, an animation that plays once, a glide.
  static void Lively();
  /// The player's own move, which often pauses and goes on, as a finger does: the frames keep their full rate for a
  /// moment after it.
  static void Touched();
  /// Motion that goes round for ever.
  static void Ambient();

  /// True when the only motion of the last moments is ambient, and there is some.
  static bool IsOnlyAmbient();

  /// True on a frame at which ambient motion that keeps a rate of its own takes its step, which the window then
  /// draws. Without a window that sets the next, every frame is one.
  static bool IsAmbientStep();
  /// The window draws ambient motion at a lower rate, also beside lively motion: the next step is `frames` on.
  static void StepAmbientIn(int frames);

 private:
  /// This frame's number, once what was noted in another world's frames is forgotten.
  static std::int64_t Now();

  static std::int64_t lastLively_, lastTouched_, lastAmbient_, nextAmbientStep_, ambientStepSetAt_;
};

}  // namespace engine

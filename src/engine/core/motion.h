#pragma once

#include <cstdint>
#include <optional>
#include <utility>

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
  /// True on a frame at which ambient motion behind a popup's dimmed sheet takes its step: it goes on there at a rate
  /// that costs less, since nobody watches it closely, of at most 10 steps a second. Without a window every frame is
  /// one.
  static bool IsDimmedStep();

 private:
  /// This frame's number, once what was noted in another world's frames is forgotten.
  static std::int64_t Now();

  static std::int64_t lastLively_, lastTouched_, lastAmbient_, nextAmbientStep_, ambientStepSetAt_, lastDimmedStep_;
};

/// The time of a motion that takes its steps less often than the frames come, held back between them.
class HeldTime {
 public:
  /// The seconds to move on by, of a frame `seconds` long: all that was held, at a step; none between steps.
  std::optional<float> Take(float seconds, bool isStep) {
    held_ += seconds;
    if (!isStep) return std::nullopt;
    return std::exchange(held_, 0.f);
  }

 private:
  float held_ = 0;
};

}  // namespace engine

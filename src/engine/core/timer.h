#pragma once

#include "engine/core/task.h"

namespace engine {

/// Callbacks after a delay. Unlike a routine, a timer goes on while its owner is inactive.
class Timer {
 public:
  static TaskHandle After(Owner owner, float seconds, Action action, Timing timing = Timing::Scaled);
  /// The first tick comes one period from now.
  static TaskHandle Every(Owner owner, float seconds, Action action, Timing timing = Timing::Scaled);
};

/// Rounding must not make a wait of a whole number of frames a frame longer.
constexpr double kTimeTolerance = 1e-5;

}  // namespace engine

#pragma once

#include <optional>

namespace platform {

enum class Haptic { Success, Warning, SoftImpact };

/// The vibration motor, where the device has one. Main thread only.
class Haptics {
 public:
  /// Looks for the motor, which can take a moment, so it belongs in the start-up.
  static void Init();
  static void SetEnabled(bool isEnabled);
  /// Nothing in the game asks it yet.
  static bool IsEnabled();
  /// Does nothing while switched off.
  static void Play(Haptic haptic);

  /// The pulses of this run, with a motor or without: what a test has in place of a hand.
  static int PlayedCount();
  static std::optional<Haptic> LastPlayed();
};

}  // namespace platform

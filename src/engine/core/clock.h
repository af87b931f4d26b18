#pragma once

#include <cstdint>
#include <stop_token>

#include "engine/core/date_time.h"

namespace engine {

/// The one clock: game time, real time, the device's date and the workers' sleeps. It follows the wall unless
/// it is made virtual; then it moves only with the frames, which lets a test play an hour in a second.
/// The frame values belong to the main thread; the rest is safe on any.
class Clock {
 public:
  /// This frame's length in seconds of game time, which the time scale stretches.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  /// Seconds of game time at this frame.
  static double Time();
  static std::int64_t FrameCount();
  static float TimeScale();
  static void SetTimeScale(float scale);

  /// Seconds since the start. Never jumps, whatever happens to the date.
  static double RealTime();
  static UtcTime UtcNow();
  static DateTime Now() { return ToLocal(UtcNow()); }

  /// Puts a `Worker` or a job to sleep. False when it was asked to stop instead.
  static bool Sleep(double seconds, std::stop_token stop);

  /// While one of these lives, a transfer or a job is under way, and whoever runs a virtual clock keeps to real
  /// time so that no watchdog fires early.
  class Busy {
   public:
    Busy();
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
  };

  /// Waits at most `seconds` of wall time for all that is `Busy` to end or fall asleep. True when it has.
  static bool WaitUntilIdle(double seconds);

  /// Starts again from frame 0 on a virtual clock that shows `start`.
  static void UseVirtual(UtcTime start);
  static bool IsVirtual();
  /// Moves the device's date, as a player setting the clock does.
  static void SkipDate(double seconds);
  /// Begins a frame that is `seconds` long.
  static void Advance(float seconds);

 private:
  friend class Worker;
  friend class Jobs;
  /// Tells `Sleep` that a `Busy` is held for the calling thread, to be set down while it sleeps.
  static void MarkThreadBusy();
};

}  // namespace engine

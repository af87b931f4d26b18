/*
 * Keeps two sets of time: `frame`, which `Advance` moves without a lock, and `shared`, which is
 * guarded by its mutex and serves all threads. On the virtual clock `Advance` also moves real time
 * and wakes the sleepers whose time has come. `busy` counts work under way, and a thread marked
 * busy gives up its count while it sleeps, so `WaitUntilIdle` can return once the rest is done or
 * asleep.
 */
#include "engine/core/clock.h"

#include <condition_variable>
#include <list>
#include <mutex>

namespace engine {
namespace {

using Seconds = std::chrono::duration<double>;

struct Sleeper {
  // In virtual time; a sleep on the wall clock does not use it.
  double until;
  bool wasBusy;
  bool isWoken = false;
};

struct Frame {
  float unscaledDelta = 0;
  float delta = 0;
  float scale = 1;
  double time = 0;
  std::int64_t count = 0;
} frame;

struct Shared {
  std::mutex mutex;
  std::condition_variable_any changed;
  std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
  bool isVirtual = false;
  UtcTime virtualStart;
  double virtualTime = 0;
  Ticks dateOffset{0};
  int busy = 0;
  std::list<Sleeper> sleepers;
};
// Never destroyed: a program that exits from inside a library (as the display's client does when its server goes away)
// still has workers asleep on `changed`, and destroying a condition that threads wait on blocks for ever.
Shared& shared = *new Shared;

thread_local bool isThreadBusy = false;

Ticks ToTicks(double seconds) { return std::chrono::round<Ticks>(Seconds(seconds)); }

}  // namespace

float Clock::DeltaTime() { return frame.delta; }
float Clock::UnscaledDeltaTime() { return frame.unscaledDelta; }
double Clock::Time() { return frame.time; }
std::int64_t Clock::FrameCount() { return frame.count; }
float Clock::TimeScale() { return frame.scale; }
void Clock::SetTimeScale(float scale) { frame.scale = scale; }
void Clock::MarkThreadBusy() { isThreadBusy = true; }

double Clock::RealTime() {
  const std::scoped_lock lock(shared.mutex);
  return shared.isVirtual ? shared.virtualTime : Seconds(std::chrono::steady_clock::now() - shared.wallStart).count();
}

UtcTime Clock::UtcNow() {
  const std::scoped_lock lock(shared.mutex);
  if (shared.isVirtual) return shared.virtualStart + ToTicks(shared.virtualTime) + shared.dateOffset;
  return std::chrono::floor<Ticks>(std::chrono::system_clock::now()) + shared.dateOffset;
}

bool Clock::Sleep(double seconds, std::stop_token stop) {
  std::unique_lock lock(shared.mutex);
  // A list, so this iterator holds while other threads add and remove sleepers.
  const auto sleeper = shared.sleepers.insert(shared.sleepers.end(), {shared.virtualTime + seconds, isThreadBusy});
  shared.busy -= sleeper->wasBusy;
  if (shared.isVirtual) {
    // Going to sleep may have brought `busy` to 0, which `WaitUntilIdle` waits for.
    shared.changed.notify_all();
    shared.changed.wait(lock, stop, [&] { return sleeper->isWoken; });
  } else {
    // The condition never holds, so a notification cannot cut the sleep short; the timeout or a
    // stop request can.
    shared.changed.wait_for(lock, stop, Seconds(seconds), [] { return false; });
  }
  // A woken sleeper was already counted by `Advance`. One that timed out or was stopped takes its
  // count back here.
  if (!sleeper->isWoken) shared.busy += sleeper->wasBusy;
  shared.sleepers.erase(sleeper);
  return !stop.stop_requested();
}

Clock::Busy::Busy() {
  const std::scoped_lock lock(shared.mutex);
  ++shared.busy;
}

Clock::Busy::~Busy() {
  const std::scoped_lock lock(shared.mutex);
  if (--shared.busy == 0 && shared.isVirtual) shared.changed.notify_all();
}

bool Clock::WaitUntilIdle(double seconds) {
  std::unique_lock lock(shared.mutex);
  return shared.changed.wait_for(lock, Seconds(seconds), [] { return shared.busy == 0; });
}

void Clock::UseVirtual(UtcTime start) {
  // Also puts the time scale back to 1.
  frame = {};
  const std::scoped_lock lock(shared.mutex);
  shared.isVirtual = true;
  shared.virtualStart = start;
  shared.virtualTime = 0;
  shared.dateOffset = {};
}

bool Clock::IsVirtual() {
  const std::scoped_lock lock(shared.mutex);
  return shared.isVirtual;
}

void Clock::SkipDate(double seconds) {
  const std::scoped_lock lock(shared.mutex);
  shared.dateOffset += ToTicks(seconds);
}

void Clock::Advance(float seconds) {
  frame.unscaledDelta = seconds;
  // Only game time is scaled: a 0.02 second frame at scale 0.5 adds 0.01 to `time` but 0.02 to the
  // virtual real time.
  frame.delta = seconds * frame.scale;
  frame.time += frame.delta;
  ++frame.count;

  const std::scoped_lock lock(shared.mutex);
  if (!shared.isVirtual) return;
  shared.virtualTime += seconds;
  for (Sleeper& sleeper : shared.sleepers) {
    // A sleep of 1 second begun at 5 wakes in the first frame that reaches 6. A sleeper stays
    // listed until its thread runs, so woken ones are skipped, or `busy` would count them twice.
    if (sleeper.isWoken || sleeper.until > shared.virtualTime) continue;
    // Counted as busy here and not when its thread gets to run, or the frames would race ahead of it.
    sleeper.isWoken = true;
    shared.busy += sleeper.wasBusy;
    shared.changed.notify_all();
  }
}

}  // namespace engine

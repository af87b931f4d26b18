#include "engine/core/timer.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/world.h"

namespace engine {
namespace {

class TimerTask : public Task {
 public:
  TimerTask(Owner owner, float period, bool repeats, Action action, Timing timing)
      : Task(std::move(owner)), period_(period), repeats_(repeats), action_(std::move(action)), timing_(timing) {}

 private:
  void Step() override {
    elapsed_ += DeltaTime(timing_);
    if (elapsed_ + kTimeTolerance < period_) return;
    elapsed_ = std::min(elapsed_ - period_, period_);
    if (!repeats_) Stop();
    Guard(GetOwner().Get(), [&] { Call(action_); });
  }

  double period_;
  double elapsed_ = 0;
  bool repeats_;
  Action action_;
  Timing timing_;
};

}  // namespace

TaskHandle Timer::After(Owner owner, float seconds, Action action, Timing timing) {
  return World::Current().timers.Add(std::make_shared<TimerTask>(owner, seconds, false, std::move(action), timing));
}

TaskHandle Timer::Every(Owner owner, float seconds, Action action, Timing timing) {
  return World::Current().timers.Add(std::make_shared<TimerTask>(owner, seconds, true, std::move(action), timing));
}

}  // namespace engine

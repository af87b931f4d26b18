/*
 * Runs coroutines as tasks, each with a stack of handles whose last entry is the one to resume. An
 * awaited routine is pushed on that stack, while any other wait leaves a poll function that `Step`
 * asks before it resumes. Waits for the end of the frame bypass `Step` and go through the world's
 * `endOfFrame` list.
 */
#include "engine/core/routine.h"

#include "engine/core/guard.h"
#include "engine/core/object.h"
#include "engine/core/timer.h"
#include "engine/core/world.h"

namespace engine {

/// Drives a routine and those it has called into.
class RoutineTask : public Task, public std::enable_shared_from_this<RoutineTask> {
 public:
  // `owner` has been moved into the base by now, so the host is looked up through `GetOwner`.
  RoutineTask(Owner owner, Routine routine)
      : Task(std::move(owner)), host_(HostOf(GetOwner().Get())), routine_(std::move(routine)) {
    Enter(routine_.handle_);
  }

  const Object* Host() const { return host_; }

  void Enter(Routine::Handle callee) {
    callee.promise().task_ = this;
    calls_.push_back(callee);
  }

  void Suspend(std::function<bool()> poll, bool untilEndOfFrame) {
    poll_ = std::move(poll);
    isWaitingForEndOfFrame_ = untilEndOfFrame;
    if (untilEndOfFrame) World::Current().endOfFrame.push_back(shared_from_this());
  }

  /// Runs until the next wait or the end.
  void Resume() {
    poll_ = nullptr;
    // A resume that leaves no poll has entered a callee or ended one, so the loop goes on into the
    // callee or back to its caller within the same frame.
    while (IsRunning() && !poll_) {
      const Routine::Handle innermost = calls_.back();
      innermost.resume();
      if (!innermost.done()) continue;
      calls_.pop_back();
      if (calls_.empty()) Finish();
    }
  }

 private:
  void Step() override {
    // `EndOfFrame` polls true at once, so without the flag it would resume here, too early.
    if (!isWaitingForEndOfFrame_ && poll_()) Resume();
  }

  void Finish() {
    Stop();
    if (const auto& failure = routine_.handle_.promise().failure_) {
      Guard(GetOwner().Get(), [&] { std::rethrow_exception(failure); });
    }
  }

  const Object* host_;
  Routine routine_;
  std::vector<Routine::Handle> calls_;
  std::function<bool()> poll_;
  bool isWaitingForEndOfFrame_ = false;
};

void Routine::promise_type::Suspend(std::function<bool()> poll, bool untilEndOfFrame) {
  task_->Suspend(std::move(poll), untilEndOfFrame);
}

void Routine::promise_type::Enter(Handle callee) { task_->Enter(callee); }

bool Seconds::Poll() {
  left_ -= DeltaTime(timing_);
  return left_ <= kTimeTolerance;
}

TaskHandle StartRoutine(Owner owner, Routine routine) {
  const auto task = std::make_shared<RoutineTask>(std::move(owner), std::move(routine));
  if (task->Host() && !task->Host()->IsActive()) return {};
  const TaskHandle handle = World::Current().routines.Add(task);
  task->Resume();
  return handle;
}

void StopRoutines(const Owner& owner) {
  World::Current().routines.StopIf([&](const Task& task) { return task.GetOwner() == owner; });
}

void StopRoutinesOn(const Object& object) {
  World::Current().routines.StopIf(
      [&](const Task& task) { return static_cast<const RoutineTask&>(task).Host() == &object; });
}

void ResumeRoutinesAtEndOfFrame() {
  // The list is emptied first, so a routine that waits for `EndOfFrame` again is queued for the
  // next call.
  for (const auto& task : std::exchange(World::Current().endOfFrame, {})) {
    if (task->IsRunning()) static_cast<RoutineTask&>(*task).Resume();
  }
}

}  // namespace engine

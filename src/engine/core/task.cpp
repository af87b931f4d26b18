#include "engine/core/task.h"

#include "engine/core/clock.h"
#include "engine/core/guard.h"

namespace engine {

float DeltaTime(Timing timing) { return timing == Timing::Scaled ? Clock::DeltaTime() : Clock::UnscaledDeltaTime(); }

Task::Task(Owner owner) : owner_(std::move(owner)), firstFrame_(Clock::FrameCount() + 1) {}

bool TaskHandle::IsRunning() const {
  const auto task = task_.lock();
  return task && task->IsRunning();
}

void TaskHandle::Stop() const {
  if (const auto task = task_.lock()) task->Stop();
}

TaskHandle TaskList::Add(std::shared_ptr<Task> task) { return TaskHandle(tasks_.emplace_back(std::move(task))); }

void TaskList::Step() {
  // By index, because a step may add tasks.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    Task& task = *tasks_[i];
    if (!task.IsRunning() || Clock::FrameCount() < task.firstFrame_) continue;
    try {
      task.Step();
    } catch (...) {
      ReportFailure(task.owner_.Get());
      task.Stop();
    }
  }
  // Ended tasks are freed once the list is whole again: what they captured may start new ones as it goes.
  std::vector<std::shared_ptr<Task>> ended;
  for (auto& task : tasks_) {
    if (!task->IsRunning()) ended.push_back(std::move(task));
  }
  std::erase(tasks_, nullptr);
}

void TaskList::Clear() { std::exchange(tasks_, {}); }

}  // namespace engine

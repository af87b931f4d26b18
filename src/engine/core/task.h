#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

/// Whether a span of time stretches with the time scale.
enum class Timing { Scaled, Unscaled };

/// This frame's length on that timing.
float DeltaTime(Timing timing);

/// Work that goes on over later frames and ends with its owner: a routine, a timer or a tween.
class Task {
 public:
  explicit Task(Owner owner);
  virtual ~Task() = default;

  bool IsRunning() const { return !hasEnded_ && owner_; }
  void Stop() { hasEnded_ = true; }
  const Owner& GetOwner() const { return owner_; }

 protected:
  /// One frame's work, from the frame after the task was made.
  virtual void Step() = 0;

 private:
  friend class TaskList;
  Owner owner_;
  std::int64_t firstFrame_;
  bool hasEnded_ = false;
};

/// Refers to a task without keeping it going. Letting go of the handle does not stop the task.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::weak_ptr<Task> task) : task_(std::move(task)) {}

  bool IsRunning() const;
  void Stop() const;

 private:
  std::weak_ptr<Task> task_;
};

/// Tasks that are stepped together, oldest first.
class TaskList {
 public:
  TaskHandle Add(std::shared_ptr<Task> task);
  void Step();
  void Clear();

  template <class Predicate>
  void StopIf(Predicate matches) {
    for (const auto& task : tasks_) {
      if (task->IsRunning() && matches(*task)) task->Stop();
    }
  }

 private:
  std::vector<std::shared_ptr<Task>> tasks_;
};

}  // namespace engine

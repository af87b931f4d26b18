#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>

#include "publisher_sdk/core/types.h"

namespace publisher_sdk {

/// An action in the worker's queue, and the caller's handle on it. Its state may be read on any thread.
class ActionWarp : public std::enable_shared_from_this<ActionWarp> {
 public:
  explicit ActionWarp(Action action) : action_(std::move(action)) {}
  virtual ~ActionWarp() = default;

  /// Whether it is due.
  virtual bool CanInvoke() const = 0;
  virtual void OnFinish() {}

  /// Runs the action. A failure is kept and logged, not passed on.
  void Invoke();
  bool IsDone() const { return isDone_; }
  /// The failure of its last run, if any.
  /// Nothing calls it yet.
  std::exception_ptr Exception() const;

 private:
  const Action action_;
  std::atomic<bool> isDone_ = false;
  mutable std::mutex mutex_;
  std::exception_ptr exception_;
};

class OneTimeAction : public ActionWarp {
 public:
  using ActionWarp::ActionWarp;
  bool CanInvoke() const override { return true; }
};

class DelayAction : public ActionWarp {
 public:
  DelayAction(Action action, TimeSpan delayTime);
  bool CanInvoke() const override;

 private:
  const std::int64_t createTime_;
  const TimeSpan delayTime_;
};

/// Due at once, and then a period after the end of each run, so it never overlaps itself.
class ScheduleAction : public ActionWarp {
 public:
  ScheduleAction(Action action, TimeSpan period) : ActionWarp(std::move(action)), period_(period) {}
  bool CanInvoke() const override;
  void OnFinish() override;

  void SetPeriod(TimeSpan period) { period_ = period; }

 private:
  std::atomic<TimeSpan> period_;
  std::atomic<std::int64_t> lastInvokeMillis_ = 0;
};

}  // namespace publisher_sdk

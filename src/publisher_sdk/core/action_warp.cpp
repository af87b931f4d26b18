/*
 * Runs a queued action and tells when it is due. `CanInvoke` compares a span with the time
 * elapsed, and `Invoke` runs the action and records the outcome. `OnFinish` puts a schedule back
 * into the queue for its next run.
 */
#include "publisher_sdk/core/action_warp.h"

#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/core/varnel_thread_utils.h"
#include "publisher_sdk/core/varnel_time_utils.h"

namespace publisher_sdk {
namespace {

bool HasPassed(TimeSpan span, std::int64_t sinceMillis) {
  // Strictly less: a span of 1000 ms has passed at 1001 ms, not at 1000.
  return span < std::chrono::milliseconds(VarnelTimeUtils::CurrentTimeMillis() - sinceMillis);
}

}  // namespace

void ActionWarp::Invoke() {
  std::exception_ptr failure;
  try {
    action_();
  } catch (const std::exception& exception) {
    failure = std::current_exception();
    VarnelLogUtils::Warning(exception.what(), kCoreColor);
  }
  const std::scoped_lock lock(mutex_);
  exception_ = std::move(failure);
  // Set after `exception_`, so whoever first sees it true finds the outcome already stored.
  isDone_ = true;
}

std::exception_ptr ActionWarp::Exception() const {
  const std::scoped_lock lock(mutex_);
  return exception_;
}

DelayAction::DelayAction(Action action, TimeSpan delayTime)
    : ActionWarp(std::move(action)), createTime_(VarnelTimeUtils::CurrentTimeMillis()), delayTime_(delayTime) {}

bool DelayAction::CanInvoke() const { return HasPassed(delayTime_, createTime_); }

bool ScheduleAction::CanInvoke() const { return HasPassed(period_, lastInvokeMillis_); }

void ScheduleAction::OnFinish() {
  // Stamped before queueing, or the worker could find it still due.
  lastInvokeMillis_ = VarnelTimeUtils::CurrentTimeMillis();
  VarnelThreadUtils::Enqueue(shared_from_this());
}

}  // namespace publisher_sdk

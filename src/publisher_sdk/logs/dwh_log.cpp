/*
 * Makes a record from each `ILog` call and puts it in a queue that a scheduled task flushes. Most
 * records take the waiting queue, which is also saved at a stop and loaded again on a continue. A
 * resource call goes to `ResourceCounter` first, and its sums come back through
 * `InternalLogManager` into the other queue.
 */
#include "publisher_sdk/logs/dwh_log.h"

#include "publisher_sdk/core/run_state.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/core/varnel_main.h"
#include "publisher_sdk/core/varnel_scene_object_utils.h"
#include "publisher_sdk/core/varnel_thread_utils.h"
#include "publisher_sdk/counters/resource_counter.h"
#include "publisher_sdk/logs/records.h"

namespace publisher_sdk {
namespace {

/// After the hooks that still make records, and before the store is written.
constexpr int kStopPriority = 2;
constexpr int kContinuePriority = 0;

// How a refused record is logged. In both cases the caller of the log method sees no
// `DwhMessageException`.
enum class Refusal { IsWarning, IsError };

// The caller names `Record`; the other types are deduced. `args` go to the record's constructor in
// the order given, so they must follow that constructor and not the `ILog` method.
template <class Record, class Queue, class... Args>
void Post(Queue& queue, Refusal refusal, const Args&... args) {
  try {
    // `Wrap` runs on the calling thread, so the record has its number and its common values before
    // it enters the queue.
    queue.Enqueue(std::make_shared<Record>(args...)->Wrap());
  } catch (const DwhMessageException& refused) {
    if (refusal == Refusal::IsError) return VarnelLogUtils::Error(refused, kAnalyticsColor);
    VarnelLogUtils::Warning(refused.what(), kAnalyticsColor);
  }
}

}  // namespace

ILog& DWHLog::Log() {
  if (!VarnelMain::InitComplete()) {
    VarnelLogUtils::Warning(
        "Varnel SDK initialization incomplete, please check the value of VarnelMain.InitComplete before calling!!!",
        kAnalyticsColor);
  }
  // The call goes on after the warning, and a record made now carries the common values as they
  // stand, perhaps unset.
  return RunState<DWHLog>();
}

DWHLog::DWHLog() {
  LoadRequests();
  // Not left to `Init`, which may wait long for the A/B gateway: a stop before it would write the store without the
  // envelopes just taken out of it.
  VarnelSceneObjectUtils::OnGameStop(typeid(DWHLog), kStopPriority, [this] { SaveRequest(); });
  // Loading takes envelopes out of the store, so what the stop hook saved has to be taken back
  // when the same run goes on.
  VarnelSceneObjectUtils::OnGameContinue(typeid(DWHLog), kContinuePriority, [this] { LoadRequests(); });
}

// Until this has run neither queue is flushed, though a stop can already save the waiting one.
void DWHLog::Init() {
  VarnelThreadUtils::Schedule(
      "FlushWaitQueue", [this] { FlushWaitQueue(); }, kFlushPeriod);
  VarnelThreadUtils::Schedule(
      "FlushNoWaitQueue", [this] { FlushNoWaitQueue(); }, kFlushPeriod);
}

void DWHLog::ActionLog(OptionalText from, OptionalText to, int time, int priority) {
  Post<DwhActionLog>(waitingQueue_, Refusal::IsError, from, to, time, priority);
}

void DWHLog::AdsLog(int maxPassedLevel, AdType type, OptionalText adWhere) {
  Post<DwhAdsLog>(waitingQueue_, Refusal::IsError, maxPassedLevel, type, adWhere);
}

void DWHLog::FunnelLog(int maxPassedLevel, OptionalText funnelName, OptionalText action, int priority) {
  // The record takes the level last, unlike this method. Level and priority are both `int`, so
  // swapping them would still compile.
  Post<DwhFunnelLog>(waitingQueue_, Refusal::IsWarning, funnelName, action, priority, maxPassedLevel);
}

void DWHLog::InAppLog(int maxPassedLevel, OptionalText productId, OptionalText currencyCode, OptionalText price,
                      OptionalText transactionId, OptionalText purchaseToken, OptionalText where) {
  Post<DwhInAppLog>(waitingQueue_, Refusal::IsWarning, maxPassedLevel, productId, currencyCode, price, transactionId,
                    purchaseToken, where);
}

void DWHLog::LevelLog(int level, int duration, int wave, OptionalText difficulty, LevelStatus status) {
  Post<DwhLevelLog>(waitingQueue_, Refusal::IsWarning, level, duration, wave, difficulty, status);
}

// The level is there to fit `ILog`; the record does not get it.
void DWHLog::PropertyLog(int /*maxPassedLevel*/, OptionalText name, OptionalText value, int priority) {
  Post<DwhPropertyLog>(waitingQueue_, Refusal::IsWarning, name, value, priority);
}

void DWHLog::ResourceLog(int maxPassedLevel, FlowType flowType, OptionalText itemType, OptionalText itemId,
                         OptionalText currency, std::int64_t amount) {
  // No record is made here. Ten calls of 5 for one kind between two flushes become one record of
  // 50.
  ResourceCounter::Instance().Summarize(maxPassedLevel, flowType, itemType, itemId, currency, amount);
}

void DWHLog::SessionLog(int maxPassedLevel, int sessionTime, OptionalText gameMod) {
  Post<DwhSessionLog>(waitingQueue_, Refusal::IsWarning, maxPassedLevel, sessionTime, gameMod);
}

// A nested class may use the logger's private queues. Going through `RunState` and not `Log()`
// avoids the warning about an unfinished start.
void DWHLog::InternalLogManager::RetentionLog(int day, DateTime localDate) {
  Post<DwhRetentionLog>(RunState<DWHLog>().waitingQueue_, Refusal::IsError, day, localDate);
}

void DWHLog::InternalLogManager::ResourceLog(int maxPassedLevel, FlowType flowType, const std::string& itemType,
                                             const std::string& itemId, const std::string& currency,
                                             std::int64_t amount) {
  Post<DwhResourceLog>(RunState<DWHLog>().noWaitingQueue_, Refusal::IsError, maxPassedLevel, flowType, itemType, itemId,
                       currency, amount);
}

}  // namespace publisher_sdk

/*
 * Sums resource amounts per kind and turns each sum into one record. Amounts arrive through
 * `DWHLog::ResourceLog`; a periodic task and the stop hook both run `FlushCountMap`, which hands
 * the sums back to the logger.
 */
#include "publisher_sdk/counters/resource_counter.h"

#include "publisher_sdk/core/run_state.h"
#include "publisher_sdk/core/varnel_scene_object_utils.h"
#include "publisher_sdk/core/varnel_thread_utils.h"

namespace publisher_sdk {
namespace {

constexpr int kStopPriority = 0;

}  // namespace

ResourceCounter& ResourceCounter::Instance() { return RunState<ResourceCounter>(); }

ResourceCounter::ResourceCounter() {
  const Action flush = [this] { FlushCountMap(); };
  VarnelSceneObjectUtils::OnGameStop(typeid(ResourceCounter), kStopPriority, flush);
  VarnelThreadUtils::Schedule("FlushCountMap", flush, kFlushPeriod);
}

void ResourceCounter::Summarize(int maxPassedLevel, FlowType flowType, const OptionalText& itemType,
                                const OptionalText& itemId, const OptionalText& currency, std::int64_t amount) {
  const std::scoped_lock lock(mutex_);
  // A new kind starts at 0, so amounts of 5 and 7 for one kind leave 12. An unset text and an
  // empty one count as the same kind.
  countMap_[{maxPassedLevel, flowType, itemType.value_or(""), itemId.value_or(""), currency.value_or("")}] += amount;
}

void ResourceCounter::FlushCountMap() {
  std::unique_lock lock(mutex_);
  // The swap under the lock puts each amount in one flush only. The records are made after
  // unlocking, so `Summarize` need not wait for them.
  const auto sums = std::exchange(countMap_, {});
  lock.unlock();
  for (const auto& [kind, sum] : sums) {
    ResourceLog(kind.maxPassedLevel, kind.flowType, kind.itemType, kind.itemId, kind.currency, sum);
  }
}

}  // namespace publisher_sdk

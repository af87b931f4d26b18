#pragma once

#include <map>

#include "publisher_sdk/logs/dwh_log.h"

namespace publisher_sdk {

/// A kind of resource flow: amounts are added up only when all of this is equal.
struct ResourceInfo {
  int maxPassedLevel;
  FlowType flowType;
  std::string itemType, itemId, currency;

  auto operator<=>(const ResourceInfo&) const = default;
};

/// Adds up resource amounts, so that a shower of coins is one record. It starts on first use. Safe on any thread.
class ResourceCounter : DWHLog::InternalLogManager {
 public:
  static ResourceCounter& Instance();
  ResourceCounter();

  void Summarize(int maxPassedLevel, FlowType flowType, const OptionalText& itemType, const OptionalText& itemId,
                 const OptionalText& currency, std::int64_t amount);
  /// Queues a record for each sum. Runs by itself every few seconds and when the game stops.
  void FlushCountMap();

 private:
  std::mutex mutex_;
  std::map<ResourceInfo, std::int64_t> countMap_;
};

}  // namespace publisher_sdk

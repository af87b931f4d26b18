#pragma once

#include <atomic>

#include "engine/core/routine.h"
#include "publisher_sdk/logs/dwh_log.h"

namespace publisher_sdk {

/// Counts the local days since the SDK's first start, and queues one retention record at the first start of each day.
/// A run that passes midnight keeps the day that it began with.
class RetentionCounter : public IVarnelInit, DWHLog::InternalLogManager {
 public:
  void Init() override;
  int GetPriority() const override { return 60; }

  /// 0 until `Init` has run.
  static int Retention();
  static DateTime FirstLoginDate();

 private:
  static engine::Routine WaitAndSend();

  std::atomic<int> retention_ = 0;
};

}  // namespace publisher_sdk

#pragma once

#include <atomic>
#include <cstdint>

#include "publisher_sdk/core/varnel_init.h"

namespace publisher_sdk {

/// Measures each stretch of play in the foreground, and sends one session record for it when the game stops. That
/// record is posted once, outside the queues.
class PlayTimeCounter : public IVarnelInit {
 public:
  void Init() override;
  int GetPriority() const override { return 60; }

 private:
  void SaveTotalTime() const;

  /// Unix seconds.
  std::atomic<std::int64_t> startTime_ = 0;
};

}  // namespace publisher_sdk

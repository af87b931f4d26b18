#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace platform {

/// The remote-config service: texts by key, fetched aside and then activated. The active ones outlast the run.
/// Main thread only, and it answers there too, possibly at once.
class RemoteConfig {
 public:
  enum class Outcome { Completed, Faulted, Cancelled };
  enum class FetchStatus { Success, Failure, Pending };
  enum class FailureReason { None, Throttled, Error };

  /// How the latest fetch went.
  struct FetchInfo {
    FetchStatus status = FetchStatus::Pending;
    FailureReason failureReason = FailureReason::None;
    engine::UtcTime fetchTime;
    engine::UtcTime throttledEndTime;
  };

  static RemoteConfig& Instance();
  virtual ~RemoteConfig() = default;

  /// Within `cacheExpiration` of the last successful fetch, that one stands.
  virtual void Fetch(std::chrono::seconds cacheExpiration, std::function<void(Outcome)> onDone) = 0;
  /// Makes the newest fetched values the active ones.
  virtual void FetchAndActivate(std::function<void(Outcome)> onDone) = 0;
  virtual FetchInfo Info() const = 0;

  virtual std::vector<std::string> Keys() const = 0;
  virtual std::optional<std::string> Value(const std::string& key) const = 0;
};

}  // namespace platform

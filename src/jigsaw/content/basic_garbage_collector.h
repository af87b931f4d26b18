#pragma once

#include <chrono>

#include "app/prelude.h"
#include "engine/core/jobs.h"

namespace pelmora {

class StaticController;

/// Keeps the resource cache from growing without bound.
class IStaticGarbage {
 public:
  virtual ~IStaticGarbage() = default;
  /// Nothing in the game reads the interval through these yet: the collector's thread reads `ThreadIntervalTime`.
  virtual std::chrono::seconds IntervalTime() const = 0;
  virtual void StartGarbage() = 0;
  virtual void StopGarbage() = 0;
};

/// Deletes the cached files that have gone unused for two days, on a thread of its own. Default resources and
/// locked ids stay.
class BasicGarbageCollector final : public IStaticGarbage {
 public:
  static constexpr std::chrono::seconds ThreadIntervalTime{300};
  static constexpr std::chrono::hours FileMinAge{48};

  /// `cache` must outlive the collector.
  explicit BasicGarbageCollector(StaticController& cache) : cache_(cache) {}

  /// The interval as the interface gives it. Nothing in the game reads it yet.
  std::chrono::seconds IntervalTime() const override { return ThreadIntervalTime; }
  void StartGarbage() override;
  void StopGarbage() override { _gcThread.Stop(); }

 private:
  void Prune(std::stop_token stop);

  StaticController& cache_;
  Worker _gcThread;
};

}  // namespace pelmora

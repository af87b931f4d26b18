#pragma once

#include <atomic>
#include <chrono>

#include "app/prelude.h"
#include "engine/core/jobs.h"

namespace pelmora {

class StaticController;
struct LevelData;

/// Fetches resources ahead of need.
class IStaticPreload {
 public:
  virtual ~IStaticPreload() = default;
  virtual std::chrono::seconds CooldownTime() const = 0;
  virtual void StartPreload() = 0;
  virtual void StopPreload() = 0;
};

/// Show numbers from `first` to `last`, both included.
struct LevelRange {
  int first = 0;
  int last = 0;

  bool Contains(int showLevel) const { return showLevel >= first && showLevel <= last; }
  bool operator==(const LevelRange&) const = default;
};

/// The normal levels worth having on disk for a player who has unlocked `unlocked` of `total`.
LevelRange PreloadWindow(int unlocked, int total);

/// Fetches the boards around the player's highest level and all editor-choice boards, on a thread of its own: one
/// at a time and with pauses, so that it does not compete with what the player asks for. Stop it before the cache ends.
class LevelPreload final : public IStaticPreload {
 public:
  static constexpr std::chrono::seconds DownloadCooldown{3};
  static constexpr std::chrono::minutes CompleteCooldown{5};
  static constexpr int DownloadLowerBound = 5;
  static constexpr int DownloadUpperBound = 10;

  /// Moves the window to the player's highest level; a running pass follows it from its next record.
  static void ReCalculateDownloadBound();

  std::chrono::seconds CooldownTime() const override { return DownloadCooldown; }
  void StartPreload() override;
  void StopPreload() override { _preloadThread.Stop(); }

 private:
  static void Sweep(StaticController& cache, std::stop_token stop);
  static void Fetch(StaticController& cache, const LevelData& level, std::stop_token stop);

  static inline std::atomic<int> _minLevelToDownload = 0;
  static inline std::atomic<int> _maxLevelToDownload = 0;
  Worker _preloadThread;
};

}  // namespace pelmora

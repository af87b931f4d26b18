#pragma once

#include <atomic>
#include <chrono>
#include <memory>

#include "app/prelude.h"
#include "engine/core/jobs.h"

namespace pelmora {

class StaticController;
struct LevelData;

/// Fetches resources ahead of need.
class IStaticPreload {
 public:
  virtual ~IStaticPreload() = default;
  /// Nothing in the game reads the cooldown through these yet: the thread reads `DownloadCooldown`.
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
/// after another and with pauses, so that it does not compete with what the player asks for. A transfer that is slow
/// but moving holds the pass up only for `FetchDeadline`: it goes on beside the next ones, a few at most, and the next
/// sweep skips it while it lasts. One too slow to finish in reasonable time gives its place up (the cache's background
/// rule). A board that could not be had, for whatever reason, is tried again at the next sweep, after the full rest.
/// Stop the pass before the cache ends.
class LevelPreload final : public IStaticPreload {
 public:
  static constexpr std::chrono::seconds DownloadCooldown{3};
  static constexpr std::chrono::minutes CompleteCooldown{5};
  static constexpr int DownloadLowerBound = 5;
  static constexpr int DownloadUpperBound = 10;
  static constexpr std::chrono::seconds FetchDeadline{5};
  /// Of the cache's ten transfers, what the pass may hold at once; the rest stay free for the player.
  static constexpr int MostOpenFetches = 3;

  /// Moves the window to the player's highest level; a running pass follows it from its next record.
  static void ReCalculateDownloadBound();

  /// The cooldown as the interface gives it. Nothing in the game reads it yet.
  std::chrono::seconds CooldownTime() const override { return DownloadCooldown; }
  void StartPreload() override;
  void StopPreload() override { _preloadThread.Stop(); }

 private:
  /// The pass's fetches that are still open. Shared, because the transfers go on when the pass is stopped.
  using OpenFetches = std::shared_ptr<std::atomic<int>>;

  static void Sweep(StaticController& cache, const OpenFetches& open, std::stop_token stop);
  static void Fetch(StaticController& cache, const OpenFetches& open, const LevelData& level, std::stop_token stop);

  static inline std::atomic<int> _minLevelToDownload = 0;
  static inline std::atomic<int> _maxLevelToDownload = 0;
  Worker _preloadThread;
};

}  // namespace pelmora

/*
 * Runs a worker that sweeps the catalogue, rests, and sweeps again until it is stopped. Sweep
 * picks the boards, and Fetch hands them one at a time to the cache, waiting a limited time for
 * each. The window lives in static atomics, so it can be moved while the worker reads it; the
 * count of open fetches is shared with the download callbacks.
 */
#include "jigsaw/content/level_preload.h"

#include "app/use_profile.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "jigsaw/content/static_controller.h"

namespace pelmora {
namespace {

constexpr double kPollTime = 0.5;

}  // namespace

// With 3 of 200 unlocked the window is 1 to 13, as -2 is raised to 1; with 198 it is 193 to 200.
// The sums are made in 64 bits so that they cannot overflow. A total of 0 gives 1 to 0, which
// contains nothing.
LevelRange PreloadWindow(int unlocked, int total) {
  const auto bound = [&](std::int64_t level) {
    return level <= 0 ? 1 : static_cast<int>(std::min<std::int64_t>(level, total));
  };
  return {bound(std::int64_t{unlocked} - LevelPreload::DownloadLowerBound),
          bound(std::int64_t{unlocked} + LevelPreload::DownloadUpperBound)};
}

void LevelPreload::ReCalculateDownloadBound() {
  const LevelRange window = PreloadWindow(UseProfile::LevelUnlock(), LevelConfigUtilities::MaxLevel());
  _minLevelToDownload = window.first;
  _maxLevelToDownload = window.last;
}

void LevelPreload::StartPreload() {
  if (_preloadThread.IsStarted()) return;
  ReCalculateDownloadBound();
  _preloadThread = Worker([&cache = *StaticController::Instance()](std::stop_token stop) {
    const OpenFetches open = std::make_shared<std::atomic<int>>(0);
    // A file that failed, however it failed, waits for the next sweep.
    do {
      Sweep(cache, open, stop);
    } while (Clock::Sleep(std::chrono::seconds(CompleteCooldown).count(), stop));
  });
}

void LevelPreload::Sweep(StaticController& cache, const OpenFetches& open, std::stop_token stop) {
  std::shared_ptr<const Catalogue> catalogue = LevelConfigUtilities::Snapshot();
  for (const LevelData& level : catalogue->normal) {
    const LevelRange window{_minLevelToDownload, _maxLevelToDownload};
    if (window.Contains(catalogue->ShowLevel(level.levelId))) Fetch(cache, open, level, stop);
  }
  // Taken again because the first loop may have lasted long; the shared pointer keeps each
  // snapshot alive while it is walked.
  catalogue = LevelConfigUtilities::Snapshot();
  for (const LevelData& level : catalogue->editorChoice) Fetch(cache, open, level, stop);
}

void LevelPreload::Fetch(StaticController& cache, const OpenFetches& open, const LevelData& level,
                         std::stop_token stop) {
  const auto isWanted = [&] {
    return !stop.stop_requested() && !cache.IsResourceExist(level.fileId) && !cache.IsResourceOnDownload(level.fileId);
  };
  if (!isWanted()) return;
  while (*open >= MostOpenFetches) {
    if (!Clock::Sleep(kPollTime, stop)) return;
  }
  // The player may have asked for it meanwhile.
  if (!isWanted()) return;
  // Shared, because the download goes on when the pass is stopped or moves on.
  const auto isBusy = std::make_shared<std::atomic<bool>>(true);
  // Counted before the request, because the cache may call completed at once, inside
  // DownloadResource.
  ++*open;
  const auto completed = [isBusy, open] {
    *isBusy = false;
    --*open;
  };
  cache.DownloadResource(level.fileId, ResourceKind::Board, {.completed = completed}, Transfer::Background);
  for (double waited = 0; *isBusy && waited < FetchDeadline.count(); waited += kPollTime) {
    if (!Clock::Sleep(kPollTime, stop)) return;
  }
  Clock::Sleep(DownloadCooldown.count(), stop);
}

}  // namespace pelmora

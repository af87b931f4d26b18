#include "jigsaw/content/level_preload.h"

#include "app/use_profile.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "jigsaw/content/static_controller.h"

namespace pelmora {
namespace {

constexpr double kPollTime = 0.5;

}  // namespace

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
    const SharedFetches fetches = std::make_shared<Fetches>();
    RetryPace pace{FirstRetryCooldown, LongestRetryCooldown};
    do {
      fetches->isRetryWanted = false;
      Sweep(cache, fetches, stop);
    } while (Rest(*fetches, pace, stop));
  });
}

void LevelPreload::Sweep(StaticController& cache, const SharedFetches& fetches, std::stop_token stop) {
  std::shared_ptr<const Catalogue> catalogue = LevelConfigUtilities::Snapshot();
  for (const LevelData& level : catalogue->normal) {
    const LevelRange window{_minLevelToDownload, _maxLevelToDownload};
    if (window.Contains(catalogue->ShowLevel(level.levelId))) Fetch(cache, fetches, level, stop);
  }
  catalogue = LevelConfigUtilities::Snapshot();
  for (const LevelData& level : catalogue->editorChoice) Fetch(cache, fetches, level, stop);
}

void LevelPreload::Fetch(StaticController& cache, const SharedFetches& fetches, const LevelData& level,
                         std::stop_token stop) {
  const auto isWanted = [&] {
    return !stop.stop_requested() && !cache.IsResourceExist(level.fileId) && !cache.IsResourceOnDownload(level.fileId);
  };
  if (!isWanted()) return;
  while (fetches->open >= MostOpenFetches) {
    if (!Clock::Sleep(kPollTime, stop)) return;
  }
  // The player may have asked for it meanwhile.
  if (!isWanted()) return;
  // Shared, because the download goes on when the pass is stopped or moves on.
  const auto isBusy = std::make_shared<std::atomic<bool>>(true);
  ++fetches->open;
  const auto completed = [isBusy, fetches, &cache, id = level.fileId] {
    // A host that refuses the file is asked again only at the next full sweep; one that let it through too slowly,
    // or broke off, may do better on a fresh connection.
    const FetchFailure failure = cache.WhyFailed(id);
    if (failure == FetchFailure::TooSlow || failure == FetchFailure::Network) fetches->isRetryWanted = true;
    *isBusy = false;
    --fetches->open;
  };
  cache.DownloadResource(level.fileId, ResourceKind::Board, {.completed = completed}, Transfer::Background);
  for (double waited = 0; *isBusy && waited < FetchDeadline.count(); waited += kPollTime) {
    if (!Clock::Sleep(kPollTime, stop)) return;
  }
  Clock::Sleep(DownloadCooldown.count(), stop);
}

// A board cut off after the sweep has passed it still calls for an early sweep, so the rest is watched throughout.
bool LevelPreload::Rest(const Fetches& fetches, RetryPace& pace, std::stop_token stop) {
  const double full = std::chrono::duration<double>(CompleteCooldown).count();
  std::optional<double> retryAt;
  for (double waited = 0; waited < full; waited += kPollTime) {
    if (fetches.isRetryWanted && !retryAt) retryAt = waited + pace.Next();
    if (retryAt && waited >= *retryAt) return true;
    if (!Clock::Sleep(kPollTime, stop)) return false;
  }
  if (!retryAt) pace.Reset();
  return true;
}

}  // namespace pelmora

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
    do {
      Sweep(cache, stop);
    } while (Clock::Sleep(std::chrono::seconds(CompleteCooldown).count(), stop));
  });
}

void LevelPreload::Sweep(StaticController& cache, std::stop_token stop) {
  std::shared_ptr<const Catalogue> catalogue = LevelConfigUtilities::Snapshot();
  for (const LevelData& level : catalogue->normal) {
    const LevelRange window{_minLevelToDownload, _maxLevelToDownload};
    if (window.Contains(catalogue->ShowLevel(level.levelId))) Fetch(cache, level, stop);
  }
  catalogue = LevelConfigUtilities::Snapshot();
  for (const LevelData& level : catalogue->editorChoice) Fetch(cache, level, stop);
}

void LevelPreload::Fetch(StaticController& cache, const LevelData& level, std::stop_token stop) {
  if (stop.stop_requested() || cache.IsResourceExist(level.fileId) || cache.IsResourceOnDownload(level.fileId)) return;
  // Shared, because the download goes on when the pass is stopped.
  const auto isBusy = std::make_shared<std::atomic<bool>>(true);
  cache.DownloadResource(level.fileId, ResourceKind::Board, {.completed = [isBusy] { *isBusy = false; }});
  while (*isBusy) {
    if (!Clock::Sleep(kPollTime, stop)) return;
  }
  Clock::Sleep(DownloadCooldown.count(), stop);
}

}  // namespace pelmora

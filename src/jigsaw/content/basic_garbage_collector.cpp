#include "jigsaw/content/basic_garbage_collector.h"

#include "jigsaw/content/file_use.h"
#include "jigsaw/content/static_controller.h"

namespace pelmora {

void BasicGarbageCollector::StartGarbage() {
  if (_gcThread.IsStarted()) return;
  _gcThread = Worker([this](std::stop_token stop) {
    do {
      Prune(stop);
    } while (Clock::Sleep(ThreadIntervalTime.count(), stop));
  });
}

void BasicGarbageCollector::Prune(std::stop_token stop) {
  std::error_code error;
  std::filesystem::directory_iterator file(StaticController::StaticHomePath, error);
  for (; !error && file != std::filesystem::directory_iterator() && !stop.stop_requested(); file.increment(error)) {
    // The whole name: an id may hold a dot, and what a killed write left behind must go too.
    const std::string id = file->path().filename();
    if (cache_.IsDefaultResource(id) || cache_.IsResourceLock(id)) continue;
    const std::optional<UtcTime> lastUse = LastUse(file->path());
    if (lastUse && *lastUse + FileMinAge < Clock::UtcNow()) cache_.DeleteResource(id, false);
  }
}

}  // namespace pelmora

/*
 * Keeps a list of release callbacks that `EndRun` calls from the last added to the first.
 */
#include "publisher_sdk/core/run_state.h"

#include <vector>

namespace publisher_sdk {
namespace {

std::mutex releasesMutex;
std::vector<std::function<void()>> releases;

}  // namespace

void AtEndOfRun(std::function<void()> release) {
  const std::scoped_lock lock(releasesMutex);
  releases.push_back(std::move(release));
}

void EndRun() {
  // Held throughout, so a release must not call `AtEndOfRun`.
  const std::scoped_lock lock(releasesMutex);
  for (; !releases.empty(); releases.pop_back()) releases.back()();
}

}  // namespace publisher_sdk

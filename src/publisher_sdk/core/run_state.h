#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace publisher_sdk {

/// Remembers what `EndRun` must do.
void AtEndOfRun(std::function<void()> release);

/// Lets go of every `RunState`, newest first. Only once the SDK's threads have ended.
void EndRun();

/// This run's one `T`, made on first use on any thread. The SDK's static operations keep their state here and not in
/// statics, so that it ends with the engine's world and the next world starts as the next launch would.
template <class T>
T& RunState() {
  static std::mutex mutex;
  static std::unique_ptr<T> state;
  const std::scoped_lock lock(mutex);
  if (!state) {
    state = std::make_unique<T>();
    AtEndOfRun([] { state.reset(); });
  }
  return *state;
}

}  // namespace publisher_sdk

#pragma once

#include <functional>
#include <optional>

#include "app/prelude.h"

namespace pelmora {

/// How a request to the resource cache reports; any of these may be left out. `completed` runs first, and then
/// exactly one of `success` and `error`, at once when the answer is already known.
///
///     cache->LoadSprite(id, {.owner = this, .success = [this](const Sprite& sprite) { image->sprite = sprite; }});
template <class... Result>
struct ResourceCallbacks {
  /// When given, nothing is reported once it is gone. Only for requests made on the main thread.
  std::optional<Owner> owner;
  std::function<void(const Result&...)> success;
  Action error;
  Action completed;
  /// From 0 to 1.
  std::function<void(float)> progress;

  void Succeed(const Result&... result) const {
    Run(completed);
    Run(success, result...);
  }
  void Fail() const {
    Run(completed);
    Run(error);
  }
  void Progress(float fraction) const { Run(progress, fraction); }

  /// A callback that throws must not keep the others who joined the same request waiting for ever.
  void Run(const auto& callback, const auto&... arguments) const {
    if (callback && (!owner || *owner)) Guard(owner ? owner->Get() : nullptr, [&] { callback(arguments...); });
  }
};

/// Ends a request that several callers have joined: everyone's `completed`, then everyone's `success`.
template <class... Result>
void SucceedAll(const std::vector<ResourceCallbacks<Result...>>& callers, const Result&... result) {
  for (const auto& caller : callers) caller.Run(caller.completed);
  for (const auto& caller : callers) caller.Run(caller.success, result...);
}

template <class... Result>
void FailAll(const std::vector<ResourceCallbacks<Result...>>& callers) {
  for (const auto& caller : callers) caller.Run(caller.completed);
  for (const auto& caller : callers) caller.Run(caller.error);
}

}  // namespace pelmora

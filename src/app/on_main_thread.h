#pragma once

#include "app/prelude.h"
#include "engine/core/jobs.h"

namespace pelmora {

/// Wraps a callback for an outside service, which may call it on any thread: the call is carried out on the main
/// thread at the start of the next frame, with copies of its arguments, unless `owner` is gone by then.
template <class F>
auto OnMainThread(Owner owner, F callback) {
  return [owner = std::move(owner), callback = std::move(callback)](auto... arguments) {
    MainThread::Post(owner, [callback, arguments...] { callback(arguments...); });
  };
}

}  // namespace pelmora

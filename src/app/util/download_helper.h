#pragma once

#include <functional>
#include <string>

#include "app/prelude.h"
#include "engine/core/bytes.h"

namespace pelmora {

class DownloadHelper {
 public:
  /// Downloads into memory. It fails after `timeout` seconds (0 for no limit), or sooner when it stalls. Either action
  /// may be empty.
  /// Nothing in the game calls it yet: boards and pictures go through `StaticController`, which caches them itself.
  static Routine DownloadToCache(std::string url, std::function<void(const Bytes&)> onComplete, Action onFail,
                                 int timeout);
};

}  // namespace pelmora

#pragma once

#include <memory>
#include <stdexcept>

#include "app/prelude.h"
#include "engine/core/bytes.h"

namespace pelmora {

/// A downloaded board, opened.
class AssetBundle {
 public:
  /// On any thread. Throws for anything that is not a sound bundle.
  static std::shared_ptr<AssetBundle> Open(Bytes) { throw std::runtime_error("unknown bundle format"); }
  /// Main thread only. A dormant object that carries the `Level`.
  Ref<Object> LoadFirstAsset() { return nullptr; }
};

}  // namespace pelmora

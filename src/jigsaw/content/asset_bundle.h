#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/prelude.h"
#include "engine/anim/rig.h"
#include "engine/core/bytes.h"

namespace pelmora {

/// A board as it comes from the file server, checked and decoded. It is data only; docs/content.md has the format.
class AssetBundle {
 public:
  static constexpr Vec2 kBoardSize{960, 1152};

  /// A sprite and where its top left corner lies, in pixels from the board's top left.
  struct Placed {
    Sprite sprite;
    Vec2 corner{0, 0};
  };
  struct Slot {
    int id = 0;
    Placed picture;
  };
  struct Region {
    Placed outline;
    std::vector<Slot> slots;
  };

  int level = 0;
  std::string title;
  bool isEvent = false;
  /// The background and the rig may be empty.
  Sprite background;
  std::vector<Region> regions;
  Rig rig;

  /// Slow, and safe on any thread. Throws for anything but a whole, playable board of a known format.
  static std::shared_ptr<AssetBundle> Open(const Bytes& bytes);

  /// A new dormant object that carries the board's `Level`. Main thread only.
  Ref<Object> LoadFirstAsset() const;
};

}  // namespace pelmora

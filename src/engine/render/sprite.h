#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Texture;

/// A part of a texture. A cheap value; the default one is "no sprite".
struct Sprite {
  std::shared_ptr<Texture> texture;
  /// In texture pixels from the top left.
  Rect source;
  /// Its natural size in virtual pixels.
  Vec2 size{0, 0};
  /// The margins that keep their size when an image stretches it.
  Insets border;

  /// The whole of `texture`.
  static Sprite Of(std::shared_ptr<Texture> texture);

  explicit operator bool() const { return texture != nullptr; }
  bool operator==(const Sprite& other) const { return texture == other.texture && source == other.source; }
};

/// The packaged sprites. "ui/home" is what the content build made of assets/art/ui/home.svg. Main thread only.
class Sprites {
 public:
  /// Throws when there is none of that name.
  static Sprite Get(const std::string& name);
};

}  // namespace engine

#pragma once

#include "engine/anim/skeleton_data.h"
#include "engine/render/sprite.h"

namespace engine {

/// A rig with its sprites, ready for a `SkeletonGraphic`. A cheap value; the default one is "no rig".
struct Rig {
  /// The sprite of that name; an empty one, or an exception, when there is none.
  using SpriteResolver = std::function<Sprite(const std::string& name)>;

  /// The packaged rig of that name: "story/mother" is assets/rigs/story/mother.json. Main thread only. Throws when
  /// it, or anything that it names, is missing.
  static Rig Load(const std::string& name);
  /// A rig that brings its own sprites, as a bundle's does. Throws `RigError` when it is malformed or lacks a sprite.
  static Rig Parse(const nlohmann::json& json, const SpriteResolver& resolve,
                   const SkeletonData::Includes& includes = {});

  explicit operator bool() const { return data != nullptr; }

  std::shared_ptr<const SkeletonData> data;
  /// One for each of `data->images`.
  std::vector<Sprite> sprites;
};

}  // namespace engine

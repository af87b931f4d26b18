/*
 * Builds a rig from JSON and finds a sprite for each image it names. `Load` is `Parse` fed from
 * the packaged folder, with one reader serving both the rig and its includes.
 */
#include "engine/anim/rig.h"

#include <nlohmann/json.hpp>

#include "engine/io/files.h"

namespace engine {
namespace {

nlohmann::json ReadPackaged(const std::string& name) {
  return nlohmann::json::parse(ReadFile(Paths::Packaged() / "rigs" / (name + ".json")));
}

}  // namespace

Rig Rig::Load(const std::string& name) { return Parse(ReadPackaged(name), Sprites::Get, ReadPackaged); }

Rig Rig::Parse(const nlohmann::json& json, const SpriteResolver& resolve, const SkeletonData::Includes& includes) {
  Rig rig{std::make_shared<const SkeletonData>(SkeletonData::Parse(json, includes))};
  for (const std::string& name : rig.data->images) {
    // Sprites are added in the order of the images, so one index serves both lists.
    if (!rig.sprites.emplace_back(resolve(name))) throw RigError("no sprite \"" + name + '"');
  }
  return rig;
}

}  // namespace engine

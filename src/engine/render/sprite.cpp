/*
 * Turns a name such as "ui/home" into a part of a page texture. The first lookup in a folder reads
 * its atlas.json and stores the sprites in the current world's state, where later lookups find
 * them. Pages are lazy textures, so a lookup reads the index but decodes no picture.
 */
#include "engine/render/sprite.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

using Atlas = std::map<std::string, Sprite>;

struct Atlases {
  std::map<std::string, Atlas> byFolder;
};

Vec2 Pair(const nlohmann::json& list, int first = 0) {
  return {list.at(first).get<float>(), list.at(first + 1).get<float>()};
}

Atlas ReadAtlas(const std::filesystem::path& folder) {
  const auto index = nlohmann::json::parse(ReadFile(folder / "atlas.json"));
  std::vector<std::shared_ptr<Texture>> pages;
  for (const auto& page : index.at("pages")) {
    const auto file = folder / page.at("file").get<std::string>();
    // The size in the index must equal that of the decoded picture, or delivery throws. The path
    // is captured by value because the decoder runs long after this loop.
    pages.push_back(Texture::Lazy(Pair(page.at("size")), [file] { return DecodeBitmap(ReadFile(file)); }));
  }
  Atlas atlas;
  for (const auto& [name, entry] : index.at("sprites").items()) {
    const Vec2 corner = Pair(entry.at("rect"));
    // The rect is a corner and a size: [10, 20, 30, 40] gives the corners (10, 20) and (40, 60).
    Sprite sprite{pages.at(entry.at("page")), {corner, corner + Pair(entry.at("rect"), 2)}, Pair(entry.at("size"))};
    if (const auto border = entry.find("border"); border != entry.end()) {
      sprite.border = {border->at(0), border->at(1), border->at(2), border->at(3)};
    }
    atlas.emplace(name, std::move(sprite));
  }
  return atlas;
}

}  // namespace

Sprite Sprite::Of(std::shared_ptr<Texture> texture) {
  // Read before the pointer is moved into the sprite, which leaves `texture` null.
  const Vec2 size = texture->Size();
  return {std::move(texture), {{0, 0}, size}, size};
}

Sprite Sprites::Get(const std::string& name) {
  // The last slash splits the name. With none, `slash + 1` wraps to 0, so "home" looks for the
  // sprite "home" in the folder "home".
  const size_t slash = name.rfind('/');
  const std::string folder = name.substr(0, slash);
  auto& atlases = World::Current().State<Atlases>().byFolder;
  if (!atlases.contains(folder)) atlases.emplace(folder, ReadAtlas(Paths::Packaged() / "art" / folder));
  const Atlas& atlas = atlases.at(folder);
  const auto found = atlas.find(name.substr(slash + 1));
  if (found == atlas.end()) throw std::invalid_argument("no sprite is named " + name);
  return found->second;
}

}  // namespace engine

/*
 * Makes one atlas for each folder under the art that directly holds SVG files. `BuildAtlases`
 * groups the sources and hands `Build` a job per folder with its fingerprint; `MakeAtlas` renders
 * the sources, packs them with `PackSheet` and writes the pages as PNG files beside an
 * `atlas.json` that says where each sprite lies.
 */
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/sheet.h"
#include "content/steps.h"

namespace content {
namespace {

using nlohmann::json;

/// The margins of a sliced image, from `data-border="left top right bottom"`.
std::optional<json> BorderOf(std::string_view svg) {
  const auto tag = NextTagWith(svg, "data-border");
  if (!tag) return std::nullopt;
  float left, top, right, bottom;
  // Fewer than four numbers is an error, which `MakeAtlas` passes on with the file's name in
  // front. No attribute at all just means no border.
  if (!(std::istringstream(AttributeOf(*tag, "data-border")) >> left >> top >> right >> bottom)) {
    throw std::runtime_error("data-border needs four numbers");
  }
  return json{left, top, right, bottom};
}

Files MakeAtlas(const std::vector<Path>& sources, const Path& folder) {
  json sprites = json::object(), pages = json::array();
  std::vector<Bitmap> pictures;
  for (const Path& source : sources) {
    try {
      const Bytes text = engine::ReadFile(source);
      const Svg svg(text);
      // One picture for each source, in the same order, so that `sheet.places[i]` below belongs to
      // `sources[i]`.
      pictures.push_back(svg.Render(svg.Width(), svg.Height()));
      if (const auto border = BorderOf(text)) sprites[source.stem()]["border"] = *border;
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(source.filename().string() + ": " + error.what());
    }
  }

  const Sheet sheet = PackSheet(pictures);
  for (size_t i = 0; i < sources.size(); ++i) {
    const auto& [page, box] = sheet.places[i];
    // Adds to the entry that may already hold the border.
    json& sprite = sprites[sources[i].stem()];
    sprite["page"] = page;
    sprite["rect"] = {box.x, box.y, box.width, box.height};
    sprite["size"] = {box.width, box.height};
  }
  Files files;
  for (const Bitmap& page : sheet.pages) {
    // Only pages are in `files` so far, so the names 0.png, 1.png and so on match the page numbers
    // of the sprites. The JSON has to be added after them.
    const std::string name = std::to_string(files.size()) + ".png";
    pages.push_back({{"file", name}, {"size", {page.width, page.height}}});
    files.push_back({folder / name, engine::EncodePng(page)});
  }
  files.push_back({folder / "atlas.json", json{{"pages", pages}, {"sprites", sprites}}.dump()});
  return files;
}

}  // namespace

void BuildAtlases(Build& build) {
  std::map<Path, std::vector<Path>> atlases;
  for (const Path& file : FilesUnder(build.Assets() / "art")) {
    // The key is relative to the assets, such as `art/ui`, and a subfolder gets an atlas of its
    // own.
    if (file.extension() == ".svg") atlases[file.parent_path().lexically_relative(build.Assets())].push_back(file);
  }
  for (const auto& [folder, sources] : atlases) {
    Fingerprint inputs(STEP_RECIPE);
    // `AddFile` leaves folders out. Without this line, two folders with the same files would share
    // one result, whose paths name only one of them.
    inputs.Add(folder.string());
    for (const Path& source : sources) inputs.AddFile(source);
    build.Make(folder, inputs, std::bind(MakeAtlas, sources, "packaged" / folder));
  }
}

}  // namespace content

/*
 * Cuts a level's board into pieces and packs all that it needs into one archive. An `Album`
 * collects the image files and the sprite table while `DescribeRegions` and `DescribeRig` write
 * JSON that refers to those sprites by name. `CutIntoBundle` joins the parts into `board.json`,
 * holds the bundle to its budget and returns it with the report on the pieces.
 */
#include "content/steps/boards/bundle.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "content/sheet.h"
#include "content/steps/boards/piece_report.h"

namespace content {
namespace {

using nlohmann::json;

constexpr int kFormat = 1;
constexpr size_t kBudget = 1'500'000;
constexpr int kPictureQuality = 93, kGhostQuality = 85;
constexpr float kLoopSeconds = 12;

/// Gathers a bundle's picture files and the table of sprites that are cut from them.
class Album {
 public:
  json sprites = json::object();
  Files files;

  /// Gives the sprite's name.
  std::string Add(const std::string& name, const Bitmap& picture, std::optional<int> jpegQuality = {}) {
    // With a quality the picture becomes a JPEG, which has no alpha; without one it becomes a PNG,
    // which keeps transparency.
    const std::string file = name + (jpegQuality ? ".jpg" : ".png");
    files.push_back({file, jpegQuality ? engine::EncodeJpeg(picture, *jpegQuality) : engine::EncodePng(picture)});
    Describe(name, file, {0, 0, picture.width, picture.height});
    return name;
  }

  /// Names the sprites `stem`0, `stem`1 and so on.
  void AddSheet(const std::string& stem, const std::vector<Bitmap>& pictures) {
    // Page 0 of the stem `relief` is the file `reliefs0.png`, and its sprites are `relief0`,
    // `relief1` and so on. Without pictures there are no pages, and nothing is added.
    const Sheet sheet = PackSheet(pictures);
    const auto file = [&](size_t page) { return fmt::format("{}s{}.png", stem, page); };
    for (size_t i = 0; i < sheet.pages.size(); ++i) files.push_back({file(i), engine::EncodePng(sheet.pages[i])});
    for (size_t i = 0; i < pictures.size(); ++i) {
      Describe(stem + std::to_string(i), file(sheet.places[i].page), sheet.places[i].box);
    }
  }

 private:
  void Describe(const std::string& name, const std::string& file, Box box) {
    sprites[name] = {{"file", file}, {"rect", {box.x, box.y, box.width, box.height}}};
  }
};

json DescribeRegions(const LevelSource& level, const std::vector<PieceShape>& pieces, Album& album) {
  std::vector<Bitmap> reliefs;
  // One relief for each piece, in cell order, so that the sprite of cell 7 is `relief7`, whichever
  // region the cell is in.
  for (const PieceShape& piece : pieces) reliefs.push_back(piece.Relief());
  album.AddSheet("relief", reliefs);

  json regions = json::array();
  for (const std::vector<int>& cells : level.regions) {
    json slots = json::array();
    std::vector<const PieceShape*> members;
    for (const int cell : cells) {
      const Box& box = pieces[cell].Bounds();
      // Slot ids count from 1, while cells and sprite names count from 0. The corner puts the
      // cropped relief back in its place on the board.
      slots.push_back({{"id", cell + 1}, {"sprite", fmt::format("relief{}", cell)}, {"corner", {box.x, box.y}}});
      members.push_back(&pieces[cell]);
    }
    const auto [lines, box] = DrawRegion(members, kBoardWidth, kBoardHeight);
    // The region is not in the array yet, so the array's size is its index: the first outline is
    // `outline0`.
    const std::string outline = album.Add(fmt::format("outline{}", regions.size()), lines);
    regions.push_back({{"outline", {{"sprite", outline}, {"corner", {box.x, box.y}}}}, {"slots", slots}});
  }
  return regions;
}

json DescribeRig(const Picture& picture, Album& album) {
  // Without moving parts the ground reuses the sprite `picture`, which `CutIntoBundle` has added
  // by then, and no second large image is stored.
  const std::string ground = picture.parts.empty() ? "picture" : album.Add("still", picture.still, kPictureQuality);
  json parts = json::array(), keys = json::object();
  parts.push_back({{"name", "ground"}, {"pivot", {0, 0}}, {"image", ground}, {"corner", {0, 0}}});
  std::vector<Bitmap> images;
  for (const MovingPart& part : picture.parts) {
    // The count of images so far gives the number. It has to agree with the names that `AddSheet`
    // gives below, so each part adds exactly one image.
    const std::string name = fmt::format("part{}", images.size());
    parts.push_back({{"name", name},
                     {"pivot", {part.pivot.x, part.pivot.y}},
                     {"image", name},
                     {"corner", {part.corner.x, part.corner.y}}});
    keys[name] = part.Keys();
    images.push_back(part.image);
  }
  album.AddSheet("part", images);
  return {{"size", {kBoardWidth, kBoardHeight}},
          {"parts", parts},
          {"animations", {{"animation", {{"duration", kLoopSeconds}, {"keys", keys}}}}}};
}

}  // namespace

CutBoard CutIntoBundle(const LevelSource& level, const Picture& picture) {
  // The cut is given the board's size, the columns, the rows and the level's id, but nothing of
  // the picture.
  const Cut cut({kBoardWidth, kBoardHeight}, level.columns, level.rows, level.id);
  std::vector<PieceShape> pieces;
  for (int cell = 0; cell < level.PieceCount(); ++cell)
    pieces.emplace_back(cut.Outline(cell), kBoardWidth, kBoardHeight);

  Album album;
  json board = {{"format", kFormat}, {"level", level.id}, {"title", level.title}};
  board["picture"] = album.Add("picture", picture.board, kPictureQuality);
  board["background"] = album.Add("ghost", Ghost(picture.board), kGhostQuality);
  board["regions"] = DescribeRegions(level, pieces, album);
  board["rig"] = DescribeRig(picture, album);
  // Copies the table, so it has to come after everything that adds to the album; a sprite added
  // later would be missing from `board.json`.
  board["sprites"] = album.sprites;
  // Written once the board is complete, and put in front of the images in the archive.
  album.files.insert(album.files.begin(), {"board.json", board.dump()});

  Bytes bundle = engine::PackArchive(album.files);
  // Measured after packing, and a bundle of exactly 1,500,000 bytes is already too large.
  if (bundle.size() >= kBudget) {
    throw std::runtime_error(fmt::format("its bundle of {} bytes is over the budget of {}", bundle.size(), kBudget));
  }
  return {std::move(bundle), ReportPieces(picture.board, pieces, level.columns, level.regions)};
}

}  // namespace content

/*
 * Builds a board from an archive held in memory and checks its description and pictures on the
 * way. The Reader's constructor unpacks the files and parses board.json; Read then embosses the
 * sheets of pieces before it reads any sprite, and collects the regions, the background and the
 * rig. Sprites on the same file share one texture through textures_. A broken rule throws, in
 * Require or in the JSON library, so Open gives a complete bundle or an exception.
 */
#include "jigsaw/content/asset_bundle.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/io/archive.h"
#include "engine/render/texture.h"
#include "jigsaw/board/level.h"

namespace pelmora {
namespace {

using nlohmann::json;
using SharedBytes = std::shared_ptr<const Bytes>;

constexpr int kFormat = 1;
constexpr ArchiveLimits kLimits{.maxTotalSize = 16 * kMegabyte, .maxEntries = 64};
constexpr size_t kMaxDescriptionSize = kMegabyte;
constexpr int kMaxSide = 2048;
/// A small file can hold a huge picture, so the decoded size has a limit of its own.
constexpr size_t kMaxDecodedSize = 128 * kMegabyte;
constexpr size_t kMaxSlots = 400;
constexpr int kMaxId = 1'000'000;

void Require(bool holds, std::string_view what) {
  if (!holds) throw std::runtime_error(fmt::format("bad bundle: {}", what));
}

int Whole(const json& value, int least, int most) {
  // The comparison is made on the JSON value, so a number too large for an int fails here instead
  // of being cut down on return. A number written as 3.0 is refused as well, because it is not
  // stored as an integer.
  Require(value.is_number_integer() && value >= least && value <= most, "a number is out of range");
  return value;
}

const json& List(const json& value) {
  Require(value.is_array() && !value.empty(), "a list is missing or empty");
  return value;
}

/// Where a piece's relief lies on its sheet, and where the piece lies in the picture.
struct Stamp {
  Rect source;
  Vec2 corner;
};

/// Turns a sheet of reliefs into the pieces themselves: the picture, lit above grey 128 and shaded below.
Bitmap Emboss(Bitmap sheet, const Bitmap& picture, const std::vector<Stamp>& stamps) {
  constexpr int kLevel = 128;
  // The loops do no bounds checks of their own. Each stamp must lie wholly on the sheet and, at
  // its corner, wholly on the picture; CornerOf and the decoder in EmbossPieces see to that.
  for (const auto& [source, corner] : stamps) {
    const int width = static_cast<int>(source.Size().x), height = static_cast<int>(source.Size().y);
    for (int y = 0; y < height; ++y) {
      std::uint8_t* relief = sheet.At(static_cast<int>(source.min.x), static_cast<int>(source.min.y) + y);
      const std::uint8_t* color = picture.At(static_cast<int>(corner.x), static_cast<int>(corner.y) + y);
      for (int x = 0; x < width; ++x, relief += Bitmap::kChannels, color += Bitmap::kChannels) {
        // Taken before the inner loop, which overwrites relief[0] with a colour.
        const int light = relief[0] - kLevel;
        // For a colour of 100, grey 192 gives 100 + 155 * 64 / 128 = 177, grey 64 gives 100 - 100
        // * 64 / 128 = 50, and grey 128 leaves it at 100. The result stays between 0 and 255,
        // since light moves it only part of the way to 255 and shade at most down to 0.
        for (int c = 0; c < 3; ++c) relief[c] = color[c] + (light > 0 ? 255 - color[c] : color[c]) * light / kLevel;
      }
    }
  }
  return sheet;
}

class Reader {
 public:
  explicit Reader(const Bytes& bytes) {
    for (auto& [name, contents] : UnpackArchive(bytes, kLimits)) {
      // Shared, so that a texture's decoder can hold on to its file without depending on the
      // Reader.
      files_[name] = std::make_shared<const Bytes>(std::move(contents));
    }
    const SharedBytes description = File("board.json");
    // Comes before the parsing, which would build a tree many times the size of the text.
    Require(description->size() <= kMaxDescriptionSize, "its description is too long");
    board_ = json::parse(*description);
    Require(board_.at("format") == kFormat, "its format is unknown");
  }

  AssetBundle Read() {
    AssetBundle bundle{.level = Whole(board_.at("level"), 0, kMaxId),
                       .title = board_.value("title", ""),
                       .isEvent = board_.value("event", false)};
    // Has to come first. It checks the regions, slots and ids that the loop below takes as they
    // are, and it fills textures_ with the embossed sheets; otherwise ReadSprite would decode the
    // bare reliefs.
    EmbossPieces();
    for (const json& region : board_.at("regions")) {
      auto& slots = bundle.regions.emplace_back(AssetBundle::Region{ReadPlaced(region.at("outline"))}).slots;
      for (const json& slot : region.at("slots")) slots.push_back({slot.at("id"), ReadPlaced(slot)});
    }
    if (board_.contains("background")) bundle.background = ReadSprite(board_["background"]);
    if (board_.contains("rig")) {
      bundle.rig = Rig::Parse(board_["rig"], [this](const std::string& name) { return ReadSprite(name); });
      // A rig without this animation is refused on loading, not at the moment the level is won.
      Require(board_["rig"].at("animations").contains(Level::AnimWin), "its rig has no win animation");
    }
    return bundle;
  }

 private:
  SharedBytes File(const std::string& name) const {
    Require(files_.contains(name), "a file is missing");
    return files_.at(name);
  }

  std::string FileOf(const std::string& sprite) const { return board_.at("sprites").at(sprite).at("file"); }

  Rect SourceOf(const std::string& sprite) const {
    const json& rect = board_.at("sprites").at(sprite).at("rect");
    // The file gives corner and size, and the result holds two corners: 10, 20, 100, 50 becomes
    // (10, 20) to (110, 70). A side is at least 1, so no rectangle is empty.
    const Vec2 corner(Whole(rect.at(0), 0, kMaxSide), Whole(rect.at(1), 0, kMaxSide));
    return {corner, corner + Vec2(Whole(rect.at(2), 1, kMaxSide), Whole(rect.at(3), 1, kMaxSide))};
  }

  // Testing the far edges is enough, because SourceOf and CornerOf let no corner below zero
  // through.
  static bool Fits(const Rect& rect, Vec2 size) { return rect.max.x <= size.x && rect.max.y <= size.y; }

  /// The corner of something that must lie wholly on the board.
  Vec2 CornerOf(const json& placed) const {
    const Vec2 corner(Whole(placed.at("corner").at(0), 0, kMaxSide), Whole(placed.at("corner").at(1), 0, kMaxSide));
    // A thing takes up its sprite's own size on the board, with no scaling.
    Require(Fits({corner, corner + SourceOf(placed.at("sprite")).Size()}, AssetBundle::kBoardSize),
            "something lies off the board");
    return corner;
  }

  void AddTexture(const std::string& file, Texture::Decoder decode) {
    const Vec2 size = (textures_[file] = Texture::FromDecoder(std::move(decode)))->Size();
    // Adds up over all the textures of the board, so many middling pictures can reach the limit as
    // well as a few big ones.
    decodedSize_ += static_cast<size_t>(size.x * size.y) * Bitmap::kChannels;
    Require(decodedSize_ <= kMaxDecodedSize, "its pictures are too large");
  }

  /// Checks the slots, and makes the textures of the sheets that their reliefs are on.
  void EmbossPieces() {
    // Grouped by file, so a sheet is decoded and embossed once, however many pieces lie on it.
    std::map<std::string, std::vector<Stamp>> sheets;
    std::set<int> ids;
    for (const json& region : List(board_.at("regions"))) {
      for (const json& slot : List(region.at("slots"))) {
        // The set spans all the regions, so an id may not come back in another region either. The
        // limit below counts the whole board too: 400 slots pass and the 401st throws.
        Require(ids.insert(Whole(slot.at("id"), 0, kMaxId)).second, "two slots have one id");
        Require(ids.size() <= kMaxSlots, "it has too many slots");
        sheets[FileOf(slot.at("sprite"))].push_back({SourceOf(slot.at("sprite")), CornerOf(slot)});
      }
    }
    const SharedBytes pictureFile = File(FileOf(board_.at("picture")));
    for (const auto& [name, stamps] : sheets) {
      // Captures copies of the stamps and shares of the files, so the decoder needs neither this
      // loop nor the Reader.
      AddTexture(name, [sheetFile = File(name), pictureFile, stamps = stamps] {
        // Decoded anew for each sheet, and let go again as soon as that sheet is done.
        const Bitmap picture = DecodeBitmap(*pictureFile, kMaxSide);
        // Emboss uses corners on the board as positions in the picture, which holds only while the
        // two are of equal size.
        Require(Vec2(picture.width, picture.height) == AssetBundle::kBoardSize, "its picture is of another size");
        Bitmap sheet = DecodeBitmap(*sheetFile, kMaxSide);
        for (const Stamp& stamp : stamps) {
          // The sheet's size is known only once it is decoded, so this test cannot be made along
          // with the others above.
          Require(Fits(stamp.source, {sheet.width, sheet.height}), "a piece lies off its sheet");
        }
        return Emboss(std::move(sheet), picture, stamps);
      });
    }
  }

  Sprite ReadSprite(const std::string& name) {
    const std::string file = FileOf(name);
    // Decodes a file for the first sprite that needs it; sheets of pieces are already there.
    if (!textures_.contains(file)) AddTexture(file, [bytes = File(file)] { return DecodeBitmap(*bytes, kMaxSide); });
    const Rect source = SourceOf(name);
    Require(Fits(source, textures_[file]->Size()), "a sprite lies off its picture");
    // The sprite shares the texture, which therefore outlives the Reader and its map.
    return {textures_[file], source, source.Size()};
  }

  AssetBundle::Placed ReadPlaced(const json& placed) { return {ReadSprite(placed.at("sprite")), CornerOf(placed)}; }

  std::map<std::string, SharedBytes> files_;
  json board_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  size_t decodedSize_ = 0;
};

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::Open(const Bytes& bytes) {
  return std::make_shared<AssetBundle>(Reader(bytes).Read());
}

}  // namespace pelmora

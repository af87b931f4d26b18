/*
 * Opens board archives that have been altered in one place and expects AssetBundle::Open to throw
 * for them, then checks the packaged default archive's list of names and the look of a solved
 * board. The refusal tests unpack the first board, swap the contents of one entry, pack the
 * entries again and open the result. The last test plays level 1 instead, and compares screenshots
 * of it with the picture from the same archive.
 */
#include "jigsaw/content/asset_bundle.h"

#include <nlohmann/json.hpp>

#include "engine/io/archive.h"
#include "engine/io/bitmap.h"
#include "game_support/board_test.h"
#include "jigsaw/catalogue/level_config_utilities.h"

namespace pelmora {
namespace {

using nlohmann::json;

std::vector<ArchiveEntry> FirstBoard() { return UnpackArchive(ReadFile(Paths::Content() / "files/vrn_fix_1")); }

// Gives a reference into `files`, so assigning to it changes the entry that Open will pack. The
// name must be present, as the result of the search is used without a check for the end.
Bytes& FileIn(std::vector<ArchiveEntry>& files, const std::string& name) {
  return std::ranges::find(files, name, &ArchiveEntry::name)->contents;
}

void Open(const std::vector<ArchiveEntry>& files) { AssetBundle::Open(PackArchive(files, Compression::None)); }

TEST(AssetBundle, RefusesAHostileDescription) {
  const std::pair<const char*, json> cases[] = {
      {"/format", 2},
      {"/level", "one"},
      {"/regions", json::array()},
      {"/regions/0/slots", json::array()},
      {"/regions/0/slots/1/id", 1},
      {"/regions/0/slots/0/id", 1e30},
      {"/regions/0/slots/0/corner/0", 900},
      {"/regions/0/slots/0/corner/1", -4},
      {"/regions/0/outline/sprite", "absent"},
      {"/sprites/relief0/rect/1", 2040},
      {"/sprites/ghost/rect/2", 2000},
      {"/sprites/ghost/file", "../../etc/passwd"},
      {"/picture", "part0"},
      {"/rig/animations", json::object()},
      {"/rig/parts/1/parent", "part0"},
  };
  auto files = FirstBoard();
  // The untouched board has to open first. Otherwise the throws below could come from the board
  // itself and not from the one value changed in it.
  ASSERT_NO_THROW(Open(files));
  const json sound = json::parse(FileIn(files, "board.json"));
  for (const auto& [path, value] : cases) {
    // A fresh copy each round keeps the changes from adding up, so a throw belongs to the path
    // printed beside it.
    json board = sound;
    board[json::json_pointer(path)] = value;
    FileIn(files, "board.json") = board.dump();
    EXPECT_THROW(Open(files), std::exception) << path;
  }
}

TEST(AssetBundle, RefusesDamagedOrOversizedFiles) {
  const Bytes whole = PackArchive(FirstBoard());
  EXPECT_THROW(AssetBundle::Open(whole.substr(0, whole.size() / 2)), std::exception);
  // The first case is nothing but 200,000 nested arrays; the second puts the same nest inside a
  // title, behind a format and a level.
  const std::pair<const char*, Bytes> cases[] = {
      {"board.json", std::string(200'000, '[') + std::string(200'000, ']')},
      {"board.json",
       "{\"format\":1,\"level\":1,\"title\":" + std::string(200'000, '[') + std::string(200'000, ']') + "}"},
      {"picture.jpg", "not a picture"},
      {"ghost.jpg", EncodePng(Bitmap::Blank(4000, 1200))},
      {"still.jpg", Bytes(20 * kMegabyte, 0)},
  };
  for (const auto& [name, contents] : cases) {
    auto files = FirstBoard();
    FileIn(files, name) = contents;
    EXPECT_THROW(Open(files), std::exception) << name;
  }
}

TEST(DefaultArchive, HoldsExactlyWhatTheGameExpects) {
  std::vector<std::string> names;
  for (const ArchiveEntry& entry : UnpackArchive(ReadFile(Paths::Packaged() / "DefaultAsset.tgz"))) {
    names.push_back(entry.name);
  }
  const auto& expected = LevelConfigUtilities::DefaultAssetList;
  // Vectors compare by position, so the order of the entries counts as well as their names.
  EXPECT_EQ(names, std::vector<std::string>(expected.begin(), expected.end()));
}

using AssembledBoard = BoardTest;

TEST_F(AssembledBoard, ShowsItsPictureAndNothingOfWhatLiesUnderIt) {
  StartLevel(1);
  Solve(*drive);
  drive->Wait(1.3);
  // Paints the ground behind the board and reads back the screen. A pixel that lets any ground
  // through differs between white and black: at half cover, by about 127 of 255.
  const auto shot = [&](Color ground) {
    Play().bgImgLv->color = ground;
    drive->Screenshot(folder / "shot.png");
    return DecodeBitmap(ReadFile(folder / "shot.png"));
  };
  const Bitmap onWhite = shot(kWhite), onBlack = shot(kBlack);
  auto files = FirstBoard();
  const Bitmap picture = DecodeBitmap(FileIn(files, "picture.jpg"));
  // The emoji's sparkles reach over the foot of the board.
  const int width = picture.width, height = picture.height - 200;
  int gaps = 0, changed = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The picture's corner lies at (60, 200) on the screen, so its pixel (0, 0) is compared with
      // that one. Green alone stands for the colour, and a difference of up to 2 passes as
      // rounding.
      const int green = onWhite.At(60 + x, 200 + y)[1];
      gaps += green != onBlack.At(60 + x, 200 + y)[1];
      changed += std::abs(green - picture.At(x, y)[1]) > 2;
    }
  }
  EXPECT_EQ(gaps, 0);
  EXPECT_LT(changed, width * height / 12) << "only the bevels differ";
}

}  // namespace
}  // namespace pelmora

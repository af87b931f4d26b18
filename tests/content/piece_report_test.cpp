#include <fmt/core.h>
#include <gmock/gmock.h>

#include <map>
#include <random>

#include "content/steps/boards/cut.h"
#include "content/steps/boards/picture.h"
#include "content/steps/boards/piece_report.h"

namespace content {
namespace {

using testing::HasSubstr;

const Path kCrops = PIECE_CROPS;

std::string NameOf(int cell, int columns) { return fmt::format("({}, {})", cell % columns + 1, cell / columns + 1); }

/// The cells of each letter of a layout such as "AAB ABB", rows from the top.
std::vector<std::vector<int>> Regions(std::string_view layout) {
  std::map<char, std::vector<int>> cells;
  int cell = 0;
  for (const char letter : layout) {
    if (letter != ' ') cells[letter].push_back(cell++);
  }
  std::vector<std::vector<int>> regions;
  for (auto& [letter, members] : cells) regions.push_back(members);
  return regions;
}

std::vector<PieceShape> CutInto(int columns, int rows, int seed) {
  const Cut cut({kBoardWidth, kBoardHeight}, columns, rows, seed);
  std::vector<PieceShape> pieces;
  for (int cell = 0; cell < columns * rows; ++cell) pieces.emplace_back(cut.Outline(cell), kBoardWidth, kBoardHeight);
  return pieces;
}

/// Small squares in two colours that drift across the board: every piece of it is full of edges.
Bitmap Busy() {
  Bitmap board = Bitmap::Blank(kBoardWidth, kBoardHeight);
  for (int y = 0; y < kBoardHeight; ++y) {
    for (int x = 0; x < kBoardWidth; ++x) {
      std::uint8_t* pixel = board.At(x, y);
      const bool isDark = (x / 20 + y / 20) % 2;
      pixel[0] = isDark ? 40 + x / 5 : 240 - x / 8;
      pixel[1] = isDark ? 180 - y / 8 : 70 + y / 7;
      pixel[2] = isDark ? 90 : 200;
      pixel[3] = 255;
    }
  }
  return board;
}

bool Names(const std::vector<std::string>& lines, const std::string& name) {
  return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(name) != std::string::npos; });
}

// Cut from pictures as they were drawn: each region below showed only its shape, or only a colour that its
// neighbours shared, to the eye. The rest of each board is busy, so that only what the crops show is judged.
TEST(PieceReport, FindsThePiecesThatTheEyeCannotPlace) {
  struct Level {
    int id, columns, rows;
    const char* regions;
  };
  const Level whale{1006, 7, 7, "CCCCDDD CCCDDDD CCAAADD CAAAAAD BBAAAEE BBBBEEE BBBBEEE"};
  const Level river{23, 7, 8, "EEEEEEE EEEEEEE CCCDDDD CCCDDDD CCCCDDD AAABBBB AAABBBB AAAABBB"};
  const Level waterhole{22, 7, 7, "DDDDEEE DDDDEEE DDCCCEE ACCCCEE AACCCBB AAABBBB AAAABBB"};
  const Level camp{16, 5, 7, "DDDDD DDDDD CCCCC ACCCB AAABB AAABB AABBB"};
  const Level lights{20, 6, 8, "DDDDDD DDDDDD CCCCCC CCCCCC AAABBB AAABBB AAABBB AAABBB"};
  const Level carousel{19, 6, 7, "CCCDDD CCCDDD CCAADD CAAAAD BAAAAB BBBBBB BBBBBB"};
  const Level express{13, 5, 6, "CCCCC CCCCC AAABB AAABB AABBB AABBB"};
  const struct {
    const char* crop;
    int x, y;
    const Level& level;
    /// Counted along the rows from 1.
    std::vector<int> pieces;
  } boards[] = {
      // Plain purple sky at (7, 2); pink cloud at (3, 7) and (4, 7). The tail's edge crosses (7, 3) of the same
      // sky, and the check counts it as something to place it by.
      {"sky_whale_east.png", 788, 152, whale, {14}},
      {"sky_whale_south.png", 232, 948, whale, {45, 46}},
      // Dark purple with one tiny lantern.
      {"lantern_river.png", 100, 252, river, {16, 17}},
      // Orange sky with a cloud's rim or one bird.
      {"waterhole.png", 0, 0, waterhole, {1, 2, 3}},
      // A night sky told apart only by its stars.
      {"desert_camp.png", 0, 0, camp, {1, 2, 3, 4, 5}},
      {"aurora_penguins.png", 276, 0, lights, {4, 6, 12}},
      {"carousel_dusk.png", 112, 0, carousel, {2, 4, 6}},
      {"autumn_express.png", 528, 0, express, {4, 5}},
      // A few lines of something large, which cross many pieces alike: the lip of a cloud over a gradient, two
      // bands of one cloud, the glare of the sun, one line on plain water, a tiny lantern at a piece's edge.
      {"sky_whale_west.png", 0, 116, whale, {8}},
      {"sky_whale_southwest.png", 0, 936, whale, {43, 44}},
      {"sky_whale_southeast.png", 468, 908, whale, {48, 49}},
      {"desert_camp_dusk.png", 512, 104, camp, {9, 10, 14}},
      {"waterhole_glare.png", 244, 280, waterhole, {17}},
      {"waterhole_pool.png", 468, 740, waterhole, {40, 41}},
      {"lantern_river_lantern.png", 496, 236, river, {19}},
  };
  for (const auto& board : boards) {
    Bitmap picture = Busy();
    const Bitmap crop = engine::DecodeBitmap(engine::ReadFile(kCrops / board.crop));
    for (int y = 0; y < crop.height; ++y) std::copy_n(crop.At(0, y), crop.width * 4, picture.At(board.x, board.y + y));
    const Level& level = board.level;
    const std::vector<PieceShape> pieces = CutInto(level.columns, level.rows, level.id);
    const auto lines = ReportPieces(picture, pieces, level.columns, Regions(level.regions));

    for (const int piece : board.pieces) {
      EXPECT_TRUE(Names(lines, NameOf(piece - 1, level.columns))) << board.crop << " #" << piece;
    }
    for (int cell = 0; cell < std::ssize(pieces); ++cell) {
      const Box& box = pieces[cell].Bounds();
      const bool isBusy = box.x >= board.x + crop.width || box.x + box.width <= board.x ||
                          box.y >= board.y + crop.height || box.y + box.height <= board.y;
      if (isBusy) {
        EXPECT_FALSE(Names(lines, NameOf(cell, level.columns))) << board.crop << " #" << cell + 1;
      }
    }
  }
}

// A photograph: a clear sky that pales toward the horizon and the sun, with the grain and the blocks of a camera's
// file, over a busy field.
TEST(PieceReport, SeesEveryPieceOfAPhotographsPlainSky) {
  constexpr int kColumns = 5, kRows = 6, kHorizon = 640;
  std::mt19937 dice(7);
  std::uniform_int_distribution<int> grain(-9, 9);
  Bitmap photo = Busy();
  for (int y = 0; y < kHorizon; ++y) {
    for (int x = 0; x < kBoardWidth; ++x) {
      // Deep overhead, pale at the horizon and brighter toward the sun on the right.
      const float down = static_cast<float>(y) / kHorizon, across = static_cast<float>(x) / kBoardWidth;
      const int sky[] = {static_cast<int>(30 + 120 * down + 90 * across),
                         static_cast<int>(80 + 100 * down + 60 * across),
                         static_cast<int>(190 + 40 * down + 20 * across)};
      for (int c = 0; c < 3; ++c) photo.At(x, y)[c] = std::clamp(sky[c] + grain(dice), 0, 255);
    }
  }
  photo = engine::DecodeBitmap(engine::EncodeJpeg(photo, 80));

  const auto lines =
      ReportPieces(photo, CutInto(kColumns, kRows, 3), kColumns, Regions("AAAAA AAAAA AAAAA BBBBB CCCCC CCCCC"));
  for (int cell = 0; cell < 3 * kColumns; ++cell) EXPECT_TRUE(Names(lines, NameOf(cell, kColumns))) << cell + 1;
  for (int cell = 4 * kColumns; cell < kRows * kColumns; ++cell) {
    EXPECT_FALSE(Names(lines, NameOf(cell, kColumns))) << cell + 1;
  }
}

TEST(PieceReport, ComparesColoursOnlyWithinARegion) {
  // Every piece of a plain board is flat, but only pieces that open together can be mistaken for each other.
  Bitmap plain = Busy();
  for (size_t at = 0; at < plain.pixels.size(); at += 4) std::ranges::copy(std::array{90, 140, 60}, &plain.pixels[at]);
  const auto lines = ReportPieces(plain, CutInto(2, 4, 1), 2, Regions("AA AA BB BB"));
  EXPECT_THAT(lines, testing::Contains("pieces (1, 1) and (2, 2) are nearly alike"));
  EXPECT_THAT(lines, testing::Contains("pieces (1, 3) and (2, 4) are nearly alike"));
  EXPECT_THAT(lines, testing::Not(testing::Contains(HasSubstr("(1, 2) and (1, 3)"))));
  EXPECT_EQ(lines.size(), 8u + 6 + 6);
}

}  // namespace
}  // namespace content

/*
 * Cuts a board into several grids and checks pixel by pixel that the pieces cover it without
 * overlapping. Each piece adds its claim to two maps of the board, which are judged once all
 * pieces are in.
 */
#include <gtest/gtest.h>

#include "content/steps/boards/piece_shape.h"

namespace content {
namespace {

constexpr int kWidth = 960, kHeight = 1152;

TEST(Cut, PiecesInterlockAndLeaveNoGap) {
  for (const auto& [columns, rows] : {std::pair{2, 3}, {5, 4}, {7, 8}, {10, 2}}) {
    SCOPED_TRACE(testing::Message() << columns << "x" << rows);
    const Cut cut({kWidth, kHeight}, columns, rows, 11);
    std::vector<int> owners(kWidth * kHeight), cover(kWidth * kHeight);
    int tabs = 0;
    for (int cell = 0; cell < columns * rows; ++cell) {
      const PieceShape piece(cut.Outline(cell), kWidth, kHeight);
      const Bitmap relief = piece.Relief();
      const Box box = piece.Bounds();
      for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
          const int at = (box.y + y) * kWidth + box.x + x;
          // Counts how many pieces have depth at this pixel; more than one means an overlap.
          owners[at] += piece.Depth(box.x + x, box.y + y) > 0.01f;
          // Keeps the strongest alpha, so some single piece must be fully opaque at each pixel.
          cover[at] = std::max<int>(cover[at], relief.At(x, y)[3]);
        }
      }
      // A piece with a tab out reaches past its cell by more than a fifth of the cell's shorter side.
      const float cellWidth = static_cast<float>(kWidth) / columns, cellHeight = static_cast<float>(kHeight) / rows;
      // For 2x3 a cell is 480 by 384, so a piece must exceed it by 76.8 to count.
      const float tab = 0.2f * std::min(cellWidth, cellHeight);
      tabs += box.width > cellWidth + tab || box.height > cellHeight + tab;
    }
    EXPECT_EQ(std::ranges::max(owners), 1) << "two pieces claim one pixel";
    EXPECT_EQ(std::ranges::min(cover), 255) << "the ground shows through";
    EXPECT_GT(tabs, columns * rows / 2);
  }
}

}  // namespace
}  // namespace content

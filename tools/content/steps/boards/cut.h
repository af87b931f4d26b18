#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace content {

/// A line through points, in picture pixels from the top left.
using Line = std::vector<engine::Vec2>;

/// The lines that divide a picture into interlocking pieces. Each is made once and shared by the two pieces beside
/// it, so the pieces cover the picture exactly. The same seed gives the same cut on every machine.
class Cut {
 public:
  Cut(engine::Vec2 size, int columns, int rows, std::uint32_t seed);

  /// The closed, clockwise outline of the piece in a cell. Cells are counted along the rows from 0.
  Line Outline(int cell) const;

 private:
  int columns_;
  /// By the corner that they start from, running to the right and downward.
  std::vector<Line> across_, down_;
};

}  // namespace content

#pragma once

#include <string>
#include <vector>

#include "content/steps/boards/piece_shape.h"

namespace content {

/// What would keep a player from solving the picture by eye: a line for each piece that is nearly flat and for each
/// pair that is nearly alike. Pieces are named by column and row, from 1.
std::vector<std::string> ReportPieces(const Bitmap& picture, const std::vector<PieceShape>& pieces, int columns);

}  // namespace content

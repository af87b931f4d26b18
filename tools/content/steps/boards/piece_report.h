#pragma once

#include <string>
#include <vector>

#include "content/steps/boards/piece_shape.h"

namespace content {

/// What the eye takes in of one piece.
struct PieceLook {
  /// The share of the piece that lies near an edge that the eye sees: an outline, a stripe, a star. The reach is
  /// a share of the piece's size, so that small and large pieces are measured alike.
  double detail = 0;
  /// The share of it that lies near a thing small enough to be its own.
  double things = 0;
  /// The share of its pixels in each bin of perceptual colour. Neighbouring bins share a pixel by its distance from
  /// their centres, so that a slight shift of a colour moves only a little of it.
  std::vector<float> colours;

  /// From 0, for pieces that have no colour in common, to 1, for two with the same colours in the same amounts.
  double LikenessTo(const PieceLook& other) const;
};

/// One look for each piece of a picture cut into `columns` columns.
std::vector<PieceLook> LookAt(const Bitmap& picture, const std::vector<PieceShape>& pieces, int columns);

/// What would keep a player from solving the picture by eye: a line for each piece that is nearly flat, and for each
/// pair of one region that is nearly alike. Pieces are named by column and row, from 1; `regions` holds each region's
/// cells, counted along the rows from 0.
std::vector<std::string> ReportPieces(const Bitmap& picture, const std::vector<PieceShape>& pieces, int columns,
                                      const std::vector<std::vector<int>>& regions);

}  // namespace content

#pragma once

#include <vector>

#include "content/raster.h"
#include "content/steps/boards/cut.h"

namespace content {

/// One piece of a cut as pixels: for each, how deep inside the outline it lies.
class PieceShape {
 public:
  /// Depths are known up to this far from the outline.
  static constexpr float kReach = 9;

  PieceShape(const Line& outline, int pictureWidth, int pictureHeight);

  /// Where it lies in the picture. The corner is on a multiple of 4, so that mipmaps line up between pieces.
  const Box& Bounds() const { return box_; }
  /// At a pixel of the picture within the bounds; negative outside the piece.
  float Depth(int x, int y) const { return samples_[Index(x, y)].depth; }

  /// The piece without its picture: the alpha is its shape, and the grey lightens the picture above 128 and darkens
  /// it below, which gives the bevel.
  Bitmap Relief() const;

 private:
  struct Sample {
    float depth = kReach;
    /// From the pixel toward the nearest point of the outline.
    Vec2 toEdge{0, 0};
  };

  size_t Index(int x, int y) const { return static_cast<size_t>(y - box_.y) * box_.width + (x - box_.x); }
  void Measure(Vec2 from, Vec2 to);
  void MarkOutside(const Line& outline, int y);

  Box box_;
  std::vector<Sample> samples_;
};

/// The cut lines of a region, to be laid on the ghost of the picture, and where their top left corner goes.
struct RegionOutline {
  Bitmap lines;
  Box box;
};

RegionOutline DrawRegion(const std::vector<const PieceShape*>& pieces, int pictureWidth, int pictureHeight);

}  // namespace content

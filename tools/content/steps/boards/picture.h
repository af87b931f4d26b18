#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "content/raster.h"
#include "content/result_cache.h"

namespace content {

constexpr int kBoardWidth = 960, kBoardHeight = 1152;
/// The size of the picture that the gallery shows, which a photo must cover to stay sharp.
constexpr int kFullWidth = kBoardWidth * 3 / 2, kFullHeight = kBoardHeight * 3 / 2;

/// A group of an SVG picture that moves in the win animation.
struct MovingPart {
  std::string name;
  /// "sway", "bob", "drift", "spin" or "twinkle".
  std::string move;
  Vec2 pivot{0, 0};
  float amount = 0, period = 0;
  Bitmap image;
  /// Where the image's top left lies on the board.
  Vec2 corner{0, 0};

  /// Its channels in the rig's animation.
  nlohmann::json Keys() const;
};

/// A level's picture in every form that the builder needs. All are opaque, the moving parts excepted.
struct Picture {
  /// The size of the board.
  Bitmap board;
  /// Larger, for the gallery.
  Bitmap full;
  /// The board without the moving parts; empty when there are none.
  Bitmap still;
  std::vector<MovingPart> parts;
  /// How a photo of another shape than the board's was fitted to it; empty when it fit as it was.
  std::string cropped;
  /// How many times a photo is enlarged to cover the full size, and that in words; 1 and empty when it needs no
  /// enlarging.
  double enlargement = 1;
  std::string enlarged;

  /// From an SVG of the board's size, or from any PNG or JPEG, which is cropped to the board's shape.
  static Picture Read(const Path& file);
};

/// The picture washed out toward the paper's colour, for the player to build on. It keeps the order of the picture's
/// lightness and its hues, and enough of its darkness that a piece can be matched to its place by colour.
Bitmap Ghost(const Bitmap& board);

}  // namespace content

#include "content/steps/boards/picture.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/steps/boards/colour.h"

namespace content {
namespace {

/// A part may hang over the board's edge and swing into view.
constexpr int kOverhang = 160;
constexpr std::uint8_t kPaper[] = {0xFB, 0xF4, 0xE6};

Bitmap OnPaper(Bitmap bitmap, float opacity = 1) {
  for (size_t at = 0; at < bitmap.pixels.size(); at += Bitmap::kChannels) {
    std::uint8_t* pixel = &bitmap.pixels[at];
    const float cover = opacity * pixel[3] / 255;
    for (int c = 0; c < 3; ++c) pixel[c] = static_cast<int>(engine::Lerp<float>(kPaper[c], pixel[c], cover) + 0.5f);
    pixel[3] = 255;
  }
  return bitmap;
}

MovingPart ReadPart(const Svg& svg, std::string_view tag) {
  MovingPart part{.name = AttributeOf(tag, "id"), .move = AttributeOf(tag, "data-move")};
  std::istringstream numbers(fmt::format("{} {} {}", AttributeOf(tag, "data-pivot"), AttributeOf(tag, "data-amount"),
                                         AttributeOf(tag, "data-period")));
  if (part.name.empty() || !(numbers >> part.pivot.x >> part.pivot.y >> part.amount >> part.period) ||
      part.period <= 0) {
    throw std::runtime_error(fmt::format("{}> needs id, data-pivot, data-amount and data-period", tag));
  }
  const Bitmap alone = svg.RenderElement(part.name, kOverhang);
  const Box box = VisibleBox(alone);
  if (box.width == 0) throw std::runtime_error("the moving group " + part.name + " shows nothing");
  part.image = Crop(alone, box);
  part.corner = {box.x - kOverhang, box.y - kOverhang};
  return part;
}

Picture ReadSvg(std::string_view text) {
  Svg svg(text);
  if (svg.Width() != kBoardWidth || svg.Height() != kBoardHeight) {
    throw std::runtime_error(fmt::format("an SVG must be {}x{}", kBoardWidth, kBoardHeight));
  }
  Picture picture{OnPaper(svg.Render(kBoardWidth, kBoardHeight)), OnPaper(svg.Render(kFullWidth, kFullHeight))};
  while (const auto tag = NextTagWith(text, "data-move")) picture.parts.push_back(ReadPart(svg, *tag));
  if (!picture.parts.empty()) {
    svg.Hide("[data-move]");
    picture.still = OnPaper(svg.Render(kBoardWidth, kBoardHeight));
  }
  return picture;
}

}  // namespace

nlohmann::json MovingPart::Keys() const {
  using nlohmann::json;
  // A quarter of the way from one extreme to the other and back is the pose in the picture.
  const auto swing = [&](const char* channel) {
    return json{{"every", period}, {"phase", 0.25}, {channel, {-amount, amount, -amount}}};
  };
  if (move == "sway") return swing("rotate");
  if (move == "bob") return swing("y");
  if (move == "drift") return swing("x");
  if (move == "spin") return {{"every", period}, {"ease", "linear"}, {"rotate", {0, 360 * amount}}};
  if (move == "twinkle") return {{"every", period}, {"alpha", {1, 1 - amount, 1}}, {"scale", {1, 1 - amount / 2, 1}}};
  throw std::runtime_error(fmt::format("the group {} has the unknown data-move \"{}\"", name, move));
}

Picture Picture::Read(const Path& file) {
  const Bytes contents = engine::ReadFile(file);
  if (file.extension() == ".svg") return ReadSvg(contents);
  const Bitmap photo = OnPaper(engine::DecodeBitmap(contents));
  Picture picture{ScaleToCover(photo, kBoardWidth, kBoardHeight), ScaleToCover(photo, kFullWidth, kFullHeight)};
  picture.enlargement = std::max({1.0, 1.0 * kFullWidth / photo.width, 1.0 * kFullHeight / photo.height});
  if (picture.enlargement > 1) {
    picture.enlarged = fmt::format("{}x{} is enlarged {:.1f} times to cover the full size of {}x{}", photo.width,
                                   photo.height, picture.enlargement, kFullWidth, kFullHeight);
  }
  // What `ScaleToCover` keeps of it: the largest part of the board's shape, from the middle.
  const int keptWidth = std::min<long>(photo.width, std::lround(1.0 * photo.height * kBoardWidth / kBoardHeight));
  const int keptHeight = std::min<long>(photo.height, std::lround(1.0 * photo.width * kBoardHeight / kBoardWidth));
  if (keptWidth != photo.width || keptHeight != photo.height) {
    picture.cropped = fmt::format("{}x{} is not the board's shape ({}x{}): the middle {}x{} of it is kept", photo.width,
                                  photo.height, kBoardWidth, kBoardHeight, keptWidth, keptHeight);
  }
  return picture;
}

Bitmap Ghost(const Bitmap& board) {
  // Lightness and colourfulness are drawn toward the paper's as the eye measures them, and a dark colour is lifted
  // no more than a mid one, so that a night stays darker than a day and a piece can be matched to its place by its
  // colour. Mixing the screen's values instead lifts every dark picture to the same pastel, and turns blues violet.
  constexpr float kKeptLightness = 0.3f, kMostLift = 32, kKeptColour = 0.45f;
  // Greys take on the paper's warmth; a colour with this much of its own keeps its hue.
  constexpr float kOwnColour = 20;
  const Lab paper = ToLab(kPaper);
  Bitmap ghost = board;
  for (size_t at = 0; at < ghost.pixels.size(); at += Bitmap::kChannels) {
    const Lab colour = ToLab(&ghost.pixels[at]);
    const float lift = std::min((paper.l - colour.l) * (1 - kKeptLightness), kMostLift);
    const float warmth = (1 - kKeptColour) * std::max(0.f, 1 - std::hypot(colour.a, colour.b) / kOwnColour);
    FromLab({colour.l + lift, colour.a * kKeptColour + paper.a * warmth, colour.b * kKeptColour + paper.b * warmth},
            &ghost.pixels[at]);
    ghost.pixels[at + 3] = 255;
  }
  return ghost;
}

}  // namespace content

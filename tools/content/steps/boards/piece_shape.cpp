/*
 * Turns the outline of one cut piece into signed depths per pixel, and draws from them the piece's
 * bevelled mask and the cut lines of a region. The constructor fixes the pixel box, then Measure
 * keeps for each pixel the nearest edge of the outline, and MarkOutside makes the depths outside
 * negative. That order matters: Measure keeps the smaller depth, so a negative one would beat any
 * real distance. Relief and DrawRegion only read the finished depths.
 */
#include "content/steps/boards/piece_shape.h"

namespace content {
namespace {

using engine::Clamp01;

constexpr int kAlignment = 4;
/// Each piece reaches this far over its neighbours. Two smooth edges that only met would let the ground through.
constexpr float kOverlap = 1;
constexpr float kRoom = 3;

constexpr Vec2 kTowardLight{-0.55f, -0.835f};
constexpr float kHighlight = 0.5f, kShade = 0.34f;
constexpr float kGrooveWidth = 1.7f, kGrooveShade = 0.42f;
/// Fewer greys pack far smaller, and a bevel is too narrow to show the steps.
constexpr int kGreyStep = 4;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

PieceShape::PieceShape(const Line& outline, int pictureWidth, int pictureHeight) {
  engine::Rect bounds{outline.front(), outline.front()};
  for (const Vec2 point : outline) bounds = bounds.Union({point, point});
  bounds = bounds.Grown(kRoom).Intersection({{0, 0}, {pictureWidth, pictureHeight}});
  box_.x = static_cast<int>(bounds.min.x) / kAlignment * kAlignment;
  box_.y = static_cast<int>(bounds.min.y) / kAlignment * kAlignment;
  box_.width = static_cast<int>(std::ceil(bounds.max.x)) - box_.x;
  box_.height = static_cast<int>(std::ceil(bounds.max.y)) - box_.y;

  samples_.resize(static_cast<size_t>(box_.width) * box_.height);
  for (size_t i = 1; i < outline.size(); ++i) Measure(outline[i - 1], outline[i]);
  for (int y = box_.y; y < box_.y + box_.height; ++y) MarkOutside(outline, y);
}

void PieceShape::Measure(Vec2 from, Vec2 to) {
  const engine::Rect near = engine::Rect{from, from}.Union({to, to}).Grown(kReach).Intersection(
      {{box_.x, box_.y}, {box_.x + box_.width, box_.y + box_.height}});
  const Vec2 span = to - from;
  for (int y = static_cast<int>(near.min.y); y < near.max.y; ++y) {
    for (int x = static_cast<int>(near.min.x); x < near.max.x; ++x) {
      const Vec2 center(x + 0.5f, y + 0.5f);
      // Clamping keeps the nearest point on the edge itself: from (0, 0) to (10, 0), a centre at
      // (12.5, 3.5) gives 1.25, which becomes 1, the end at (10, 0).
      const Vec2 toEdge = from + span * Clamp01(Dot(center - from, span) / Dot(span, span)) - center;
      const float distance = std::sqrt(Dot(toEdge, toEdge));
      Sample& sample = samples_[Index(x, y)];
      if (distance < sample.depth) sample = {distance, toEdge};
    }
  }
}

void PieceShape::MarkOutside(const Line& outline, int y) {
  const float level = y + 0.5f;
  std::vector<float> crossings;
  for (size_t i = 1; i < outline.size(); ++i) {
    const Vec2 a = outline[i - 1], b = outline[i];
    // A corner exactly on the level counts once where the outline passes through it. A level edge
    // never counts, so the divisor is not zero.
    if ((a.y < level) != (b.y < level)) crossings.push_back(engine::Lerp(a.x, b.x, (level - a.y) / (b.y - a.y)));
  }
  std::ranges::sort(crossings);
  size_t crossed = 0;
  for (int x = box_.x; x < box_.x + box_.width; ++x) {
    while (crossed < crossings.size() && crossings[crossed] < x + 0.5f) ++crossed;
    // An even number of crossings to the left means outside, which holds only if the outline ends
    // at the point where it began.
    if (crossed % 2 == 0) samples_[Index(x, y)].depth *= -1;
  }
}

Bitmap PieceShape::Relief() const {
  // A large piece carries a wider bevel, since the tray shows it so much smaller.
  const float bevel = std::clamp(std::min(box_.width, box_.height) / 36.f, 6.f, kReach);
  Bitmap relief = Bitmap::Blank(box_.width, box_.height);
  for (size_t i = 0; i < samples_.size(); ++i) {
    const auto& [depth, toEdge] = samples_[i];
    const float cover = Clamp01(depth + kOverlap + 0.5f);
    if (cover == 0) continue;
    // Inside, `toEdge` is `depth` long, so the quotient is a cosine. Pixels that no edge reached
    // have a zero `toEdge` and stay flat.
    const float slope = Clamp01(1 - depth / bevel), facing = depth > 0 ? Dot(toEdge, kTowardLight) / depth : 0;
    const float lit = facing * slope * slope * (facing > 0 ? 2 * kHighlight : 2 * kShade) * (1 - slope / 2);
    const float light = engine::Lerp(lit, -kGrooveShade, Clamp01(kGrooveWidth - depth - 0.3f));
    std::uint8_t* pixel = &relief.pixels[i * Bitmap::kChannels];
    // Light stays between -0.42 and 0.5, so the grey stays between 76 and 192: 0.5 * 127 / 4
    // rounds to 16, and 128 + 16 * 4 is 192.
    std::fill_n(pixel, 3, 128 + std::lround(light * 127 / kGreyStep) * kGreyStep);
    pixel[3] = std::lround(cover * 255);
  }
  return relief;
}

RegionOutline DrawRegion(const std::vector<const PieceShape*>& pieces, int pictureWidth, int pictureHeight) {
  constexpr std::uint8_t kInk[] = {0x7A, 0x4A, 0x1E};
  constexpr float kHalfLine = 1.4f, kLineOpacity = 0.7f;
  // A faint wash that deepens toward the lines makes each place look pressed into the board.
  constexpr float kWashOpacity = 0.095f, kRimOpacity = 0.12f;

  Bitmap lines = Bitmap::Blank(pictureWidth, pictureHeight);
  for (const PieceShape* piece : pieces) {
    const Box& box = piece->Bounds();
    for (int y = box.y; y < box.y + box.height; ++y) {
      for (int x = box.x; x < box.x + box.width; ++x) {
        const float depth = piece->Depth(x, y), rim = 1 - depth / PieceShape::kReach;
        const float wash = depth > 0 ? kWashOpacity + kRimOpacity * rim * rim : 0;
        const float opacity = engine::Lerp(wash, kLineOpacity, Clamp01(kHalfLine + 0.5f - std::abs(depth)));
        std::uint8_t* pixel = lines.At(x, y);
        std::ranges::copy(kInk, pixel);
        // The boxes of neighbours overlap, so the stronger opacity wins. Otherwise the clear
        // margin of one piece would wipe out the wash of another.
        pixel[3] = std::max<long>(pixel[3], std::lround(opacity * 255 / kGreyStep) * kGreyStep);
      }
    }
  }
  const Box box = VisibleBox(lines);
  return {Crop(lines, box), box};
}

}  // namespace content

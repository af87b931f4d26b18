#include "content/steps/boards/cut.h"

#include <random>

namespace content {
namespace {

using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kCurveSteps = 16;
/// How far an inner corner strays from the grid, as a share of a cell.
constexpr float kCornerPlay = 0.03f;

class Dice {
 public:
  explicit Dice(std::uint32_t seed) : bits_(seed) {}
  // The standard distributions differ between libraries; the generator itself does not.
  float Between(float low, float high) { return engine::Lerp(low, high, (bits_() >> 8) / 16777216.f); }

 private:
  std::mt19937 bits_;
};

/// A round head on a waisted neck, rising from a dip in the edge. Lengths are shares of a cell's shorter side.
struct Tab {
  float headRadius, neckRadius, headHeight, dip, shift, lean;

  static Tab Roll(Dice& dice) {
    Tab tab{.headRadius = dice.Between(0.112f, 0.134f), .neckRadius = dice.Between(0.055f, 0.07f)};
    tab.headHeight = tab.headRadius + dice.Between(0.052f, 0.068f);
    tab.dip = dice.Between(0.035f, 0.06f);
    tab.shift = dice.Between(-0.055f, 0.055f);
    tab.lean = dice.Between(-0.12f, 0.12f);
    return tab;
  }
};

void AddArc(Line& line, Vec2 center, float radius, float from, float to, int steps) {
  for (int i = 0; i < steps; ++i) {
    const float angle = engine::Lerp(from, to, static_cast<float>(i) / steps);
    line.push_back(center + radius * Vec2(std::cos(angle), std::sin(angle)));
  }
}

/// An easy slope that leaves and arrives level.
void AddShoulder(Line& line, Vec2 from, Vec2 to) {
  for (int i = 0; i < kCurveSteps; ++i) {
    const float t = static_cast<float>(i) / kCurveSteps;
    line.push_back({engine::Lerp(from.x, to.x, t), engine::Lerp(from.y, to.y, t * t * (3 - 2 * t))});
  }
}

/// An edge of that length along the x axis, with its tab toward positive y. It lacks its last point.
Line Profile(const Tab& tab, float length) {
  // Two small circles stand in the dip and touch the head; the line runs round all three.
  const float rise = tab.headHeight - tab.neckRadius, reach = tab.headRadius + tab.neckRadius;
  const float spread = std::sqrt(reach * reach - rise * rise), touch = std::atan2(rise, spread);
  const float middle = length / 2 + tab.shift, neckLevel = tab.neckRadius - tab.dip;
  Line line;
  AddShoulder(line, {0, 0}, {middle - spread, -tab.dip});
  const size_t tabStart = line.size();
  AddArc(line, {middle - spread, neckLevel}, tab.neckRadius, -kPi / 2, touch, kCurveSteps);
  AddArc(line, {middle, tab.headHeight - tab.dip}, tab.headRadius, kPi + touch, -touch, 3 * kCurveSteps);
  AddArc(line, {middle + spread, neckLevel}, tab.neckRadius, kPi - touch, 3 * kPi / 2, kCurveSteps);
  for (size_t i = tabStart; i < line.size(); ++i) line[i].x += (line[i].y + tab.dip) * tab.lean;
  AddShoulder(line, {middle + spread, -tab.dip}, {length, 0});
  return line;
}

Line TabbedEdge(Vec2 from, Vec2 to, float unit, float side, Dice& dice) {
  const float length = engine::Distance(from, to);
  const Vec2 along = (to - from) / length, out = Vec2(-along.y, along.x) * side;
  Line line = Profile(Tab::Roll(dice), length / unit);
  for (Vec2& point : line) point = from + (along * point.x + out * point.y) * unit;
  line.push_back(to);
  return line;
}

}  // namespace

Cut::Cut(Vec2 size, int columns, int rows, std::uint32_t seed) : columns_(columns) {
  // Mostly the tabs alternate, giving the familiar piece with two out and two in; the rest keep shapes apart.
  constexpr float kShareAlternating = 0.75f;
  Dice dice(seed);
  const Vec2 cell = size / Vec2(columns, rows);
  const float unit = std::min(cell.x, cell.y);

  std::vector<Vec2> corners;
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      Vec2 corner = size * Vec2(column, row) / Vec2(columns, rows);
      if (column % columns != 0) corner.x += dice.Between(-kCornerPlay, kCornerPlay) * unit;
      if (row % rows != 0) corner.y += dice.Between(-kCornerPlay, kCornerPlay) * unit;
      corners.push_back(corner);
    }
  }

  across_.resize(corners.size());
  down_.resize(corners.size());
  for (int at = 0; at < std::ssize(corners); ++at) {
    const int row = at / (columns + 1), column = at % (columns + 1);
    const auto edgeTo = [&](int end, bool isBorder) {
      if (isBorder) return Line{corners[at], corners[end]};
      const bool isFlipped = dice.Between(0, 1) > kShareAlternating;
      return TabbedEdge(corners[at], corners[end], unit, (row + column + isFlipped) % 2 ? 1 : -1, dice);
    };
    if (column < columns) across_[at] = edgeTo(at + 1, row % rows == 0);
    if (row < rows) down_[at] = edgeTo(at + columns + 1, column % columns == 0);
  }
}

Line Cut::Outline(int cell) const {
  const int corner = cell + cell / columns_;
  const Line &top = across_[corner], &right = down_[corner + 1];
  const Line &bottom = across_[corner + columns_ + 1], &left = down_[corner];
  Line outline(top);
  outline.insert(outline.end(), right.begin() + 1, right.end());
  outline.insert(outline.end(), bottom.rbegin() + 1, bottom.rend());
  outline.insert(outline.end(), left.rbegin() + 1, left.rend());
  return outline;
}

}  // namespace content

#include "content/steps/boards/piece_report.h"

#include <fmt/core.h>

#include <algorithm>

#include "content/steps/boards/colour.h"

namespace content {
namespace {

/// The least change of colour across two pixels that reads as an edge, once the picture is softened by a pixel: it
/// passes over the grain of a photograph and the faint banding of a gradient.
constexpr float kVisibleEdge = 8;
/// How far from an edge the eye still finds it, as a share of a cell's shorter side.
constexpr double kReach = 1.0 / 16;
/// The longest that a thing of a piece's own may be, as a share of a cell's shorter side.
constexpr double kThingSize = 1.0;
/// A piece with less of it near an edge is nearly flat.
constexpr double kLeastDetail = 0.32;
/// So is one with less of it near a thing of its own, whatever its other lines; and one with little more, whose
/// other lines are few: a cloud's lip or a band of sky across a piece looks the same in every piece that it crosses.
constexpr double kLeastThings = 0.15, kFewThings = 0.32, kFewLines = 0.56;
/// Two pieces of one region whose colours agree this much, and which show too little to tell them apart by their
/// lines, are nearly alike.
constexpr double kMostLikeness = 0.88;
constexpr double kTellingDetail = 0.7;
/// So are two whose colours agree less but which show no more than a few things of their own, such as two bands of
/// one cloud.
constexpr double kMostLikenessOfFewThings = 0.7;
constexpr double kTellingThings = 0.3;

// Bins of lightness, and of each of the two axes of hue, in steps of the colour space.
constexpr int kLightnessBins = 13, kHueBins = 28;
constexpr float kBinSize = 8, kHueOrigin = -112;

/// The picture in perceptual colour, softened by a box of three pixels.
std::vector<Lab> SoftLab(const Bitmap& picture) {
  const int width = picture.width, height = picture.height;
  std::vector<Lab> lab(static_cast<size_t>(width) * height), soft(lab.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) lab[static_cast<size_t>(y) * width + x] = ToLab(picture.At(x, y));
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Lab sum;
      int count = 0;
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx) {
          const Lab& c = lab[static_cast<size_t>(ny) * width + nx];
          sum = {sum.l + c.l, sum.a + c.a, sum.b + c.b};
          ++count;
        }
      }
      soft[static_cast<size_t>(y) * width + x] = {sum.l / count, sum.a / count, sum.b / count};
    }
  }
  return soft;
}

/// For each pixel, whether the colour changes across it enough for the eye to see an edge there.
std::vector<bool> Edges(const std::vector<Lab>& lab, int width, int height) {
  const auto at = [&](int x, int y) { return lab[static_cast<size_t>(y) * width + x]; };
  std::vector<bool> edges(lab.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int left = std::max(x - 1, 0), right = std::min(x + 1, width - 1);
      const int up = std::max(y - 1, 0), down = std::min(y + 1, height - 1);
      const float acrossChange = Difference(at(left, y), at(right, y)), downChange = Difference(at(x, up), at(x, down));
      edges[static_cast<size_t>(y) * width + x] =
          acrossChange * acrossChange + downChange * downChange > kVisibleEdge * kVisibleEdge;
    }
  }
  return edges;
}

/// For each pixel, whether one of `marks` lies within `reach` pixels across and down.
std::vector<bool> Near(const std::vector<bool>& marks, int width, int height, int reach) {
  std::vector<int> across(marks.size());
  for (int y = 0; y < height; ++y) {
    // The distance to the nearest mark in the row, from the left and then from the right.
    int last = -reach - 1;
    for (int x = 0; x < width; ++x) {
      if (marks[static_cast<size_t>(y) * width + x]) last = x;
      across[static_cast<size_t>(y) * width + x] = x - last;
    }
    last = width + reach + 1;
    for (int x = width - 1; x >= 0; --x) {
      int& distance = across[static_cast<size_t>(y) * width + x];
      if (distance == 0) last = x;
      distance = std::min(distance, last - x);
    }
  }
  std::vector<bool> near(marks.size());
  for (int x = 0; x < width; ++x) {
    int last = -reach - 1;
    for (int y = 0; y < height; ++y) {
      if (across[static_cast<size_t>(y) * width + x] <= reach) last = y;
      near[static_cast<size_t>(y) * width + x] = y - last <= reach;
    }
    last = height + reach + 1;
    for (int y = height - 1; y >= 0; --y) {
      if (across[static_cast<size_t>(y) * width + x] <= reach) last = y;
      if (last - y <= reach) near[static_cast<size_t>(y) * width + x] = true;
    }
  }
  return near;
}

/// The edges that outline something small enough to be of a piece or two alone: a star, a window, a bird, a spot.
/// The lines of something larger, the lip of a cloud or a band of a sky, run alike through many pieces and tell
/// none of them where it goes. A thing is an area that edges enclose, or a stroke of edge on its own; it is small
/// when its bounds are no longer than `most` pixels either way.
std::vector<bool> EdgesOfSmallThings(const std::vector<bool>& edges, int width, int height, int most) {
  const size_t size = edges.size();
  std::vector<int> label(size, -1);
  std::vector<bool> small;
  std::vector<size_t> stack;
  for (size_t start = 0; start < size; ++start) {
    if (label[start] >= 0) continue;
    const bool isEdge = edges[start];
    const int id = static_cast<int>(small.size());
    int left = width, right = -1, top = height, bottom = -1;
    label[start] = id;
    stack.push_back(start);
    while (!stack.empty()) {
      const size_t at = stack.back();
      stack.pop_back();
      const int x = static_cast<int>(at % width), y = static_cast<int>(at / width);
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      // Strokes join at corners too; areas only along a side, so that a thin line keeps the two apart.
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if ((dx == 0 && dy == 0) || (!isEdge && dx != 0 && dy != 0)) continue;
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const size_t next = static_cast<size_t>(ny) * width + nx;
          if (label[next] >= 0 || edges[next] != isEdge) continue;
          label[next] = id;
          stack.push_back(next);
        }
      }
    }
    small.push_back(right - left < most && bottom - top < most);
  }
  std::vector<bool> marks(size);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(y) * width + x;
      if (!edges[at]) continue;
      bool isTelling = small[label[at]];
      for (int dy = -1; dy <= 1 && !isTelling; ++dy) {
        for (int dx = -1; dx <= 1 && !isTelling; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const size_t next = static_cast<size_t>(ny) * width + nx;
          isTelling = !edges[next] && small[label[next]];
        }
      }
      marks[at] = isTelling;
    }
  }
  return marks;
}

/// Adds a colour to the histogram, shared among the eight bins around it.
void AddColour(std::vector<float>& bins, Lab colour) {
  const float place[3] = {colour.l / kBinSize - 0.5f, (colour.a - kHueOrigin) / kBinSize - 0.5f,
                          (colour.b - kHueOrigin) / kBinSize - 0.5f};
  const int counts[3] = {kLightnessBins, kHueBins, kHueBins};
  int low[3];
  float share[3];
  for (int axis = 0; axis < 3; ++axis) {
    const float below = std::floor(place[axis]);
    low[axis] = static_cast<int>(below);
    share[axis] = place[axis] - below;
  }
  for (int corner = 0; corner < 8; ++corner) {
    float weight = 1;
    int index = 0;
    for (int axis = 0; axis < 3; ++axis) {
      const bool isHigh = corner >> axis & 1;
      weight *= isHigh ? share[axis] : 1 - share[axis];
      index = index * counts[axis] + std::clamp(low[axis] + isHigh, 0, counts[axis] - 1);
    }
    bins[index] += weight;
  }
}

bool IsFlat(const PieceLook& look) {
  return look.detail < kLeastDetail || look.things < kLeastThings ||
         (look.things < kFewThings && look.detail < kFewLines);
}

bool AreAlike(const PieceLook& one, const PieceLook& other) {
  const double likeness = one.LikenessTo(other);
  return (likeness >= kMostLikeness && std::max(one.detail, other.detail) < kTellingDetail) ||
         (likeness >= kMostLikenessOfFewThings && std::max(one.things, other.things) < kTellingThings);
}

}  // namespace

double PieceLook::LikenessTo(const PieceLook& other) const {
  double common = 0;
  for (size_t i = 0; i < colours.size(); ++i) common += std::min(colours[i], other.colours[i]);
  return common;
}

std::vector<PieceLook> LookAt(const Bitmap& picture, const std::vector<PieceShape>& pieces, int columns) {
  const int rows = static_cast<int>(pieces.size()) / columns;
  const int cell = std::min(picture.width / columns, picture.height / rows);
  const std::vector<Lab> lab = SoftLab(picture);
  const int reach = static_cast<int>(std::lround(cell * kReach));
  const std::vector<bool> edges = Edges(lab, picture.width, picture.height);
  const std::vector<bool> near = Near(edges, picture.width, picture.height, reach);
  const std::vector<bool> nearThings =
      Near(EdgesOfSmallThings(edges, picture.width, picture.height, static_cast<int>(cell * kThingSize)), picture.width,
           picture.height, reach);
  std::vector<PieceLook> looks;
  for (const PieceShape& piece : pieces) {
    PieceLook& look = looks.emplace_back();
    look.colours.resize(kLightnessBins * kHueBins * kHueBins);
    double count = 0, detailed = 0, telling = 0;
    const Box& box = piece.Bounds();
    for (int y = box.y; y < box.y + box.height; ++y) {
      for (int x = box.x; x < box.x + box.width; ++x) {
        if (piece.Depth(x, y) <= 0) continue;
        const size_t at = static_cast<size_t>(y) * picture.width + x;
        ++count;
        detailed += near[at];
        telling += nearThings[at];
        AddColour(look.colours, lab[at]);
      }
    }
    for (float& share : look.colours) share = count > 0 ? share / count : 0;
    look.detail = count > 0 ? detailed / count : 0;
    look.things = count > 0 ? telling / count : 0;
  }
  return looks;
}

std::vector<std::string> ReportPieces(const Bitmap& picture, const std::vector<PieceShape>& pieces, int columns,
                                      const std::vector<std::vector<int>>& regions) {
  const auto name = [&](int cell) { return fmt::format("({}, {})", cell % columns + 1, cell / columns + 1); };
  const std::vector<PieceLook> looks = LookAt(picture, pieces, columns);
  std::vector<std::string> lines;
  for (int cell = 0; cell < std::ssize(looks); ++cell) {
    if (IsFlat(looks[cell])) lines.push_back("piece " + name(cell) + " is nearly flat");
  }
  for (std::vector<int> cells : regions) {
    std::ranges::sort(cells);
    for (size_t i = 0; i < cells.size(); ++i) {
      const PieceLook& one = looks[cells[i]];
      for (size_t j = i + 1; j < cells.size(); ++j) {
        const PieceLook& other = looks[cells[j]];
        if (!AreAlike(one, other)) continue;
        lines.push_back("pieces " + name(cells[i]) + " and " + name(cells[j]) + " are nearly alike");
      }
    }
  }
  return lines;
}

}  // namespace content

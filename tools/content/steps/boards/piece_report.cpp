#include "content/steps/boards/piece_report.h"

#include <fmt/core.h>

#include <array>

namespace content {
namespace {

// Both are in steps of a colour channel, of 255.
constexpr double kLeastContrast = 10;
constexpr double kLeastDifference = 8;
constexpr int kGlanceSide = 6;

/// A piece's cell of the grid as a few patches of colour: what the eye takes in at a glance.
using Glance = std::array<double, kGlanceSide * kGlanceSide * 3>;

/// The standard deviation of the piece's colours.
double Contrast(const Bitmap& picture, const PieceShape& piece) {
  double count = 0, sums[3] = {}, squares = 0;
  const Box& box = piece.Bounds();
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) {
      if (piece.Depth(x, y) <= 0) continue;
      ++count;
      for (int c = 0; c < 3; ++c) {
        sums[c] += picture.At(x, y)[c];
        squares += picture.At(x, y)[c] * picture.At(x, y)[c];
      }
    }
  }
  double variance = squares / count;
  for (const double sum : sums) variance -= (sum / count) * (sum / count);
  return std::sqrt(std::max(variance, 0.0) / 3);
}

Glance GlanceAt(const Bitmap& picture, Box cell) {
  const Bitmap small = ScaleToCover(Crop(picture, cell), kGlanceSide, kGlanceSide);
  Glance glance;
  for (size_t i = 0; i < glance.size(); ++i) glance[i] = small.pixels[i / 3 * Bitmap::kChannels + i % 3];
  return glance;
}

double Difference(const Glance& a, const Glance& b) {
  double squares = 0;
  for (size_t i = 0; i < a.size(); ++i) squares += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(squares / a.size());
}

}  // namespace

std::vector<std::string> ReportPieces(const Bitmap& picture, const std::vector<PieceShape>& pieces, int columns) {
  const int count = static_cast<int>(pieces.size());
  const int width = picture.width / columns, height = picture.height / (count / columns);
  const auto name = [&](int cell) { return fmt::format("({}, {})", cell % columns + 1, cell / columns + 1); };
  std::vector<std::string> lines;
  std::vector<Glance> glances;
  for (int cell = 0; cell < count; ++cell) {
    if (Contrast(picture, pieces[cell]) < kLeastContrast) lines.push_back("piece " + name(cell) + " is nearly flat");
    glances.push_back(GlanceAt(picture, {cell % columns * width, cell / columns * height, width, height}));
    for (int other = 0; other < cell; ++other) {
      if (Difference(glances[other], glances[cell]) >= kLeastDifference) continue;
      lines.push_back("pieces " + name(other) + " and " + name(cell) + " are nearly alike");
    }
  }
  return lines;
}

}  // namespace content

/*
 * Converts between 8-bit sRGB and Lab and measures colour distance in Lab. ToLab undoes the
 * screen's gamma through a table, mixes the channels into XYZ scaled to the white point, and
 * compresses each with a cube root. FromLab walks the same steps backwards, so a constant or
 * formula changed in one direction must change in the other.
 */
#include "content/steps/boards/colour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {
namespace {

// The white point of sRGB, as the share of each primary's tristimulus value.
constexpr float kWhiteX = 0.95047f, kWhiteZ = 1.08883f;
// Compress's two branches meet here: both give 24/116 at kEpsilon, since kKappa * kEpsilon is 8.
constexpr float kEpsilon = 216.f / 24389, kKappa = 24389.f / 27;

// Filled on the first call, which spares ToLab three pow calls per pixel.
const std::array<float, 256>& LinearOf() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> linear;
    for (int i = 0; i < 256; ++i) {
      const float c = i / 255.f;
      linear[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    return linear;
  }();
  return table;
}

float Compress(float t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116; }
float Expand(float f) { return f * f * f > kEpsilon ? f * f * f : (116 * f - 16) / kKappa; }

// Lab can describe colours outside sRGB. Without the clamp, a channel of 1.2 would exceed 255 and
// wrap in the cast instead of stopping at 255.
std::uint8_t Encode(float linear) {
  linear = std::clamp(linear, 0.f, 1.f);
  const float c = linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
  return static_cast<std::uint8_t>(std::lround(c * 255));
}

}  // namespace

Lab ToLab(const std::uint8_t* rgb) {
  const auto& linear = LinearOf();
  const float r = linear[rgb[0]], g = linear[rgb[1]], b = linear[rgb[2]];
  const float x = Compress((0.4124f * r + 0.3576f * g + 0.1805f * b) / kWhiteX);
  const float y = Compress(0.2126f * r + 0.7152f * g + 0.0722f * b);
  const float z = Compress((0.0193f * r + 0.1192f * g + 0.9505f * b) / kWhiteZ);
  return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

void FromLab(Lab colour, std::uint8_t* rgb) {
  const float fy = (colour.l + 16) / 116, fx = fy + colour.a / 500, fz = fy - colour.b / 200;
  const float x = Expand(fx) * kWhiteX, y = Expand(fy), z = Expand(fz) * kWhiteZ;
  rgb[0] = Encode(3.2406f * x - 1.5372f * y - 0.4986f * z);
  rgb[1] = Encode(-0.9689f * x + 1.8758f * y + 0.0415f * z);
  rgb[2] = Encode(0.0557f * x - 0.2040f * y + 1.0570f * z);
}

float Difference(Lab one, Lab other) {
  const float l = one.l - other.l, a = one.a - other.a, b = one.b - other.b;
  return std::sqrt(l * l + a * a + b * b);
}

}  // namespace content

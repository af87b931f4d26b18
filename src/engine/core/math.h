#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/ext/vector_float2.hpp>
#include <numbers>

namespace engine {

/// A point or a size in virtual pixels. X grows to the right and y upward.
using Vec2 = glm::vec2;

constexpr float kPixelsPerUnit = 192;

/// A length in world units, as pixels.
constexpr float Units(float units) { return units * kPixelsPerUnit; }
constexpr float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }
constexpr float Degrees(float radians) { return radians * 180 / std::numbers::pi_v<float>; }
constexpr float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

inline float Length(Vec2 v) { return std::hypot(v.x, v.y); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

/// An upright rectangle between two corners.
struct Rect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  static Rect Around(Vec2 center, Vec2 size) { return {center - size / 2.f, center + size / 2.f}; }

  Vec2 Size() const { return max - min; }
  float Area() const { return IsEmpty() ? 0 : Size().x * Size().y; }
  Vec2 Center() const { return (min + max) / 2.f; }
  bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
  Rect Grown(float margin) const { return {min - margin, max + margin}; }
  Rect Intersection(const Rect& other) const {
    return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
            {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
  }
  Rect Union(const Rect& other) const {
    return {{std::min(min.x, other.min.x), std::min(min.y, other.min.y)},
            {std::max(max.x, other.max.x), std::max(max.y, other.max.y)}};
  }
  bool operator==(const Rect&) const = default;
};

/// Distances from the four edges of a rectangle.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
};

/// Carries points from one space into another: where the two axes and the origin land.
struct Affine {
  Vec2 x{1, 0};
  Vec2 y{0, 1};
  Vec2 origin{0, 0};

  /// Scales, then turns anticlockwise, then moves.
  static Affine From(Vec2 position, float degrees = 0, Vec2 scale = {1, 1}) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return {{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, position};
  }

  Vec2 Direction(Vec2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
  Vec2 operator*(Vec2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }
  Affine operator*(const Affine& inner) const { return {Direction(inner.x), Direction(inner.y), *this * inner.origin}; }
  float Determinant() const { return x.x * y.y - x.y * y.x; }

  /// A space scaled to nothing has no inverse; every point then maps to its origin.
  Affine Inverse() const {
    const float d = Determinant();
    if (d == 0) return {{0, 0}, {0, 0}, {0, 0}};
    Affine inverse{{y.y / d, -x.y / d}, {-y.x / d, x.x / d}};
    inverse.origin = -inverse.Direction(origin);
    return inverse;
  }

  /// The upright box around `rect` once it is carried over.
  Rect Bounds(const Rect& rect) const {
    const Vec2 size = rect.Size();
    return Rect::Around(*this * rect.Center(), {std::abs(x.x) * size.x + std::abs(y.x) * size.y,
                                                std::abs(x.y) * size.x + std::abs(y.y) * size.y});
  }
};

/// Red, green, blue and straight alpha, each from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 0xFF) / 255.f, (rgb >> 8 & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  bool operator==(const Color&) const = default;
};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kClear{0, 0, 0, 0};

}  // namespace engine

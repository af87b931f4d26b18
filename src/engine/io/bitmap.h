#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/bytes.h"

namespace engine {

/// A picture in memory: rows from the top, four bytes a pixel (red, green, blue, straight alpha), no padding.
struct Bitmap {
  static constexpr int kChannels = 4;

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  /// A transparent picture.
  static Bitmap Blank(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * kChannels)};
  }

  bool IsEmpty() const { return pixels.empty(); }
  /// The first of a pixel's four bytes.
  std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * kChannels]; }
  const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * kChannels]; }

  bool operator==(const Bitmap&) const = default;
};

constexpr int kMaxBitmapSide = 4096;

/// Decodes a PNG or a JPEG, on any thread. Throws `std::runtime_error` for anything else, for a damaged picture, and,
/// before a pixel is decoded, for one with a side longer than `maxSide`.
Bitmap DecodeBitmap(std::string_view bytes, int maxSide = kMaxBitmapSide);

Bytes EncodePng(const Bitmap& bitmap);
/// Drops the alpha. `quality` runs from 0 to 100.
Bytes EncodeJpeg(const Bitmap& bitmap, int quality = 90);

}  // namespace engine

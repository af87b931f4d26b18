#include "engine/io/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>
#include <png.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

constexpr std::string_view kPngStart("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
constexpr std::string_view kJpegStart = "\xff\xd8", kJpegEnd = "\xff\xd9";

struct Dimensions {
  std::uint32_t width, height;
};

[[noreturn]] void Fail(std::string_view reason) { throw std::runtime_error(fmt::format("bad picture: {}", reason)); }

Surface Checked(SDL_Surface* surface) {
  if (!surface) Fail(SDL_GetError());
  return {surface, SDL_FreeSurface};
}

/// Shares the bitmap's pixels.
Surface SurfaceOver(const Bitmap& bitmap) {
  return Checked(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.pixels.data()), bitmap.width,
                                                    bitmap.height, 32, bitmap.width * Bitmap::kChannels,
                                                    SDL_PIXELFORMAT_RGBA32));
}

// The codecs load themselves on first use, which is not safe from two threads at once.
void LoadCodecs() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t length) {
  if (at + length > bytes.size()) Fail("cut short");
  std::uint32_t value = 0;
  for (const unsigned char byte : bytes.substr(at, length)) value = value << 8 | byte;
  return value;
}

Dimensions PngDimensions(std::string_view bytes) {
  return {BigEndian(bytes, kPngStart.size(), 4), BigEndian(bytes, kPngStart.size() + 4, 4)};
}

/// Walks the segments up to the frame header.
Dimensions JpegDimensions(std::string_view bytes) {
  constexpr std::uint32_t kFill = 0xffff, kFirstFrame = 0xffc0, kLastFrame = 0xffc2, kHuffmanTables = 0xffc4,
                          kFirstTable = 0xffdb;
  for (std::size_t at = kJpegStart.size();;) {
    const std::uint32_t marker = BigEndian(bytes, at, 2);
    if (marker == kFill) {
      ++at;
    } else if (marker >= kFirstFrame && marker <= kLastFrame) {
      // The decoder would paint the missing part of a cut picture grey and call that a success.
      if (bytes.find(kJpegEnd, at) == bytes.npos) Fail("cut short");
      return {BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
    } else if (marker == kHuffmanTables || marker >= kFirstTable) {
      at += 2 + BigEndian(bytes, at + 2, 2);
    } else {
      Fail("an unknown kind of JPEG");
    }
  }
}

/// Straight into the bitmap: by way of a surface, an atlas page would be in memory twice.
Bitmap DecodePng(std::string_view bytes) {
  png_image image{.version = PNG_IMAGE_VERSION};
  const std::unique_ptr<png_image, decltype(&png_image_free)> cleanUp(&image, png_image_free);
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) Fail(image.message);
  image.format = PNG_FORMAT_RGBA;
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  Bitmap bitmap = Bitmap::Blank(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) Fail(image.message);
  return bitmap;
}

Bitmap DecodeJpeg(std::string_view bytes) {
  LoadCodecs();
  const Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
  if (!stream) Fail(SDL_GetError());
  const Surface decoded = Checked(IMG_LoadJPG_RW(stream.get()));
  Bitmap bitmap = Bitmap::Blank(decoded->w, decoded->h);
  SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
  if (SDL_BlitSurface(decoded.get(), nullptr, SurfaceOver(bitmap).get(), nullptr) != 0) Fail(SDL_GetError());
  return bitmap;
}

template <class Save>
Bytes Encode(const Bitmap& bitmap, Save save) {
  LoadCodecs();
  const Surface surface = SurfaceOver(bitmap);
  Bytes encoded;
  SDL_RWops sink{};
  sink.hidden.unknown.data1 = &encoded;
  sink.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
  sink.write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
    static_cast<Bytes*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  if (save(surface.get(), &sink) != 0) Fail(SDL_GetError());
  return encoded;
}

}  // namespace

Bitmap DecodeBitmap(std::string_view bytes, int maxSide) {
  const bool isPng = bytes.starts_with(kPngStart);
  if (!isPng && !bytes.starts_with(kJpegStart)) Fail("neither PNG nor JPEG");
  const Dimensions size = isPng ? PngDimensions(bytes) : JpegDimensions(bytes);
  if (std::max(size.width, size.height) > static_cast<std::uint32_t>(maxSide)) {
    Fail(fmt::format("{}x{} is too large", size.width, size.height));
  }

  return isPng ? DecodePng(bytes) : DecodeJpeg(bytes);
}

Bytes EncodePng(const Bitmap& bitmap) {
  return Encode(bitmap, [](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SavePNG_RW(surface, sink, 0); });
}

Bytes EncodeJpeg(const Bitmap& bitmap, int quality) {
  return Encode(bitmap,
                [quality](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SaveJPG_RW(surface, sink, 0, quality); });
}

}  // namespace engine

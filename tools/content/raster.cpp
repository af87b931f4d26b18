/*
 * Turns SVG text into bitmaps through librsvg and Cairo, and crops, scales and measures bitmaps.
 * Drawing goes through `Paint`, which lends a callback a canvas and converts Cairo's premultiplied
 * words to the straight alpha of `Bitmap`; `ToSurface` goes the other way for scaling. The
 * attribute functions scan the text itself and need no parsed document.
 */
#include "content/raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>
#include <stdexcept>

namespace content {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Takes over the error and frees it, so the message is copied first. Null means that the call
// succeeded.
void ThrowIf(GError* error) {
  if (!error) return;
  const std::string message = error->message;
  g_error_free(error);
  throw std::runtime_error(message);
}

Surface NewSurface(int width, int height) {
  if (width < 1 || height < 1 || std::max(width, height) > engine::kMaxBitmapSide) {
    throw std::runtime_error("a picture's sides must be 1 to " + std::to_string(engine::kMaxBitmapSide) + " pixels");
  }
  return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy};
}

/// Cairo's pixels are premultiplied words with the alpha on top, and rows of these need no padding.
std::uint32_t* Words(const Surface& surface) {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
}

Bitmap Paint(int width, int height, const std::function<void(cairo_t*)>& paint) {
  const Surface surface = NewSurface(width, height);
  // The canvas is a temporary, destroyed at the end of this statement, before the pixels are read.
  paint(std::unique_ptr<cairo_t, decltype(&cairo_destroy)>(cairo_create(surface.get()), cairo_destroy).get());
  cairo_surface_flush(surface.get());
  Bitmap bitmap = Bitmap::Blank(width, height);
  const std::uint32_t* word = Words(surface);
  for (size_t at = 0; at < bitmap.pixels.size(); at += Bitmap::kChannels, ++word) {
    const std::uint32_t alpha = *word >> 24;
    if (alpha == 0) continue;
    // Undoes the premultiplying, rounded to the nearest: a red of 64 under an alpha of 128 becomes
    // (64 * 255 + 64) / 128 = 128. Clear pixels were skipped above, as they would divide by zero.
    for (int c = 0; c < 3; ++c) bitmap.pixels[at + c] = ((*word >> (16 - 8 * c) & 0xFF) * 255 + alpha / 2) / alpha;
    bitmap.pixels[at + 3] = alpha;
  }
  return bitmap;
}

Surface ToSurface(const Bitmap& bitmap) {
  Surface surface = NewSurface(bitmap.width, bitmap.height);
  std::uint32_t* word = Words(surface);
  for (size_t at = 0; at < bitmap.pixels.size(); at += Bitmap::kChannels, ++word) {
    const std::uint32_t alpha = bitmap.pixels[at + 3];
    *word = alpha << 24;
    for (int c = 0; c < 3; ++c) *word |= (bitmap.pixels[at + c] * alpha + 127) / 255 << (16 - 8 * c);
  }
  // The words were written behind Cairo's back, so it has to be told before it draws from them.
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

RsvgHandle* Handle(const std::shared_ptr<void>& handle) { return static_cast<RsvgHandle*>(handle.get()); }

/// Where the value of the attribute starts, at its opening quote.
size_t FindAttribute(std::string_view xml, std::string_view attribute) {
  const std::string needle = std::string(attribute) + "=";
  // Starts at 1 so that each match has a character before it to test. Only a match after white
  // space counts: `border` is not found inside `data-border=`.
  for (size_t at = xml.find(needle, 1); at != xml.npos; at = xml.find(needle, at + 1)) {
    if (std::isspace(static_cast<unsigned char>(xml[at - 1]))) return at + needle.size();
  }
  return xml.npos;
}

}  // namespace

Svg::Svg(std::string_view text) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
  // Comes before the handle is stored, since a failed parse gives an error and no handle.
  ThrowIf(error);
  handle_.reset(handle, g_object_unref);
  double width = 0, height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
    throw std::runtime_error("the SVG gives no width and height");
  }
  width_ = static_cast<int>(std::ceil(width));
  height_ = static_cast<int>(std::ceil(height));
}

Bitmap Svg::Render(int width, int height) const {
  return Paint(width, height, [&](cairo_t* canvas) {
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    rsvg_handle_render_document(Handle(handle_), canvas, &viewport, &error);
    ThrowIf(error);
  });
}

Bitmap Svg::RenderElement(const std::string& id, int margin) const {
  // Drawn at the document's own scale: one of 100 by 80 with a margin of 10 gives a bitmap of 120
  // by 100, with the document's corner at (10, 10).
  return Paint(width_ + 2 * margin, height_ + 2 * margin, [&](cairo_t* canvas) {
    cairo_translate(canvas, margin, margin);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width_), static_cast<double>(height_)};
    GError* error = nullptr;
    rsvg_handle_render_layer(Handle(handle_), canvas, ("#" + id).c_str(), &viewport, &error);
    ThrowIf(error);
  });
}

// Copies of an `Svg` share the handle, so what is hidden through one is hidden in all of them.
void Svg::Hide(const std::string& selector) {
  const std::string css = selector + " { display: none }";
  GError* error = nullptr;
  rsvg_handle_set_stylesheet(Handle(handle_), reinterpret_cast<const guint8*>(css.data()), css.size(), &error);
  ThrowIf(error);
}

std::optional<std::string_view> NextTagWith(std::string_view& xml, std::string_view attribute) {
  const size_t at = FindAttribute(xml, attribute), end = xml.find('>', at);
  // Without the attribute `at` is `npos`, and the search for the bracket from there fails as well,
  // so one test covers both.
  if (end == xml.npos) return std::nullopt;
  const size_t start = xml.rfind('<', at);
  const std::string_view tag = xml.substr(start, end - start);
  xml.remove_prefix(end);
  return tag;
}

std::string AttributeOf(std::string_view tag, std::string_view attribute) {
  const size_t quote = FindAttribute(tag, attribute);
  // Covers `npos` and a tag that ends right after the equals sign. The value then runs to the next
  // quote of the same kind as the first, single or double.
  if (quote >= tag.size()) return {};
  return std::string(tag.substr(quote + 1, tag.find(tag[quote], quote + 1) - quote - 1));
}

// Copies row by row, because the rows of the two bitmaps differ in length. The box has to lie
// within the bitmap.
Bitmap Crop(const Bitmap& bitmap, Box box) {
  Bitmap part = Bitmap::Blank(box.width, box.height);
  for (int y = 0; y < box.height; ++y) {
    std::memcpy(part.At(0, y), bitmap.At(box.x, box.y + y), box.width * Bitmap::kChannels);
  }
  return part;
}

Bitmap ScaleToCover(const Bitmap& bitmap, int width, int height) {
  const Surface source = ToSurface(bitmap);
  return Paint(width, height, [&](cairo_t* canvas) {
    // The larger ratio fills both sides: 400 by 300 into 200 by 200 gives 0.5 and 0.667, so the
    // picture becomes 267 by 200 and loses about 33 pixels at each side.
    const double scale = std::max(1.0 * width / bitmap.width, 1.0 * height / bitmap.height);
    cairo_translate(canvas, width / 2.0, height / 2.0);
    cairo_scale(canvas, scale, scale);
    cairo_set_source_surface(canvas, source.get(), -bitmap.width / 2.0, -bitmap.height / 2.0);
    // Without this, pixels at the rim would be blended with the transparency outside the source.
    cairo_pattern_set_extend(cairo_get_source(canvas), CAIRO_EXTEND_PAD);
    cairo_paint(canvas);
  });
}

Box VisibleBox(const Bitmap& bitmap) {
  // Starts inside out, so that the first visible pixel sets every side. `right` and `bottom` are
  // one past the last pixel: a lone pixel at (3, 5) gives {3, 5, 1, 1}. With none, `right` stays 0
  // and the box is empty.
  int left = bitmap.width, top = bitmap.height, right = 0, bottom = 0;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      if (bitmap.At(x, y)[3] == 0) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = y + 1;
    }
  }
  return right > left ? Box{left, top, right - left, bottom - top} : Box{};
}

}  // namespace content

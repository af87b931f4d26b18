#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/io/bitmap.h"

namespace content {

using engine::Bitmap;
using engine::Vec2;

/// A rectangle of whole pixels, from the top left.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

/// A parsed SVG document. Use each on one thread. Throws `std::runtime_error` when the text is no SVG or has no size.
class Svg {
 public:
  explicit Svg(std::string_view text);

  /// Its width and height as written, rounded up.
  int Width() const { return width_; }
  int Height() const { return height_; }

  Bitmap Render(int width, int height) const;
  /// One element where it stands in the document, with `margin` pixels of room around the document's edges.
  Bitmap RenderElement(const std::string& id, int margin) const;
  /// Leaves the elements that match a CSS selector out of later renderings.
  void Hide(const std::string& selector);

 private:
  std::shared_ptr<void> handle_;
  int width_ = 0, height_ = 0;
};

/// The start tag of the first element in `xml` that has `attribute`, which is then left holding what follows that tag.
std::optional<std::string_view> NextTagWith(std::string_view& xml, std::string_view attribute);
/// Empty when the tag has no such attribute.
std::string AttributeOf(std::string_view tag, std::string_view attribute);

Bitmap Crop(const Bitmap& bitmap, Box box);
/// Scales to fill the size, keeping the aspect and cutting off the excess evenly.
Bitmap ScaleToCover(const Bitmap& bitmap, int width, int height);
/// The smallest box around all that is not transparent.
Box VisibleBox(const Bitmap& bitmap);

}  // namespace content

#pragma once

#include <memory>

#include "engine/render/sprite.h"

namespace engine {

/// The interface's typeface, with a fallback behind it for the letters that it lacks. Glyphs are drawn at the
/// size they have in the window, which keeps text sharp at any. Main thread only.
class Font {
 public:
  struct Glyph {
    /// No sprite for a space. Sizes are in window pixels.
    Sprite sprite;
    /// From the pen on the baseline to the glyph's top left corner.
    Vec2 bearing{0, 0};
  };

  static Font& Interface();

  Font();
  ~Font();

  /// How far the pen moves from `letter` to `next`, for a size of 1.
  float Advance(char32_t letter, char32_t next);
  /// `outline` widens the glyph on every side. The result is valid until the next call.
  const Glyph& GlyphOf(char32_t letter, int pixelSize, int outline = 0);

 private:
  struct Faces;
  std::unique_ptr<Faces> faces_;
};

}  // namespace engine

/*
 * Turns letters into sprites: GlyphOf looks in a cache and, on a miss, has FreeType draw the
 * letter and packs the result into a texture page shared by many glyphs. Advance measures in font
 * units, so it needs no drawing. Both work on Faces, whose cache and packing position change as
 * glyphs are drawn.
 */
#include "engine/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_STROKER_H

#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr const char* kFaceFiles[] = {"Quicksand-Bold.ttf", "DejaVuSans-Bold.ttf"};
constexpr int kPageSize = 1024;
constexpr int kGap = 2;
constexpr int kLargestGlyph = 400;
constexpr int kMostPages = 4;

Bitmap WhiteWithCoverage(const FT_Bitmap& coverage) {
  Bitmap bitmap;
  bitmap.width = static_cast<int>(coverage.width);
  bitmap.height = static_cast<int>(coverage.rows);
  bitmap.pixels.assign(static_cast<size_t>(bitmap.width) * bitmap.height * 4, 255);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      // FreeType pads its rows, so the source steps by pitch and not by width.
      bitmap.pixels[(y * bitmap.width + x) * 4 + 3] = coverage.buffer[y * coverage.pitch + x];
    }
  }
  return bitmap;
}

}  // namespace

struct Font::Faces {
  FT_Library library = nullptr;
  std::vector<FT_Face> faces;
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  std::shared_ptr<Texture> page;
  int pagesMade = 0, x = 0, y = 0, rowHeight = 0;

  // Also closes every face opened from the library, so the faces need no release of their own.
  ~Faces() { FT_Done_FreeType(library); }

  std::pair<FT_Face, FT_UInt> Find(char32_t letter) const {
    for (FT_Face face : faces) {
      if (const FT_UInt index = FT_Get_Char_Index(face, letter)) return {face, index};
    }
    // Index 0 is the face's sign for a missing letter.
    return {faces.back(), 0};
  }

  // Fills rows from left to right. A 30 by 40 picture at (2, 2) moves x to 34, and the next row
  // starts at y = 44 if nothing in this one is taller.
  Sprite Pack(Bitmap bitmap) {
    if (x + bitmap.width + kGap > kPageSize) {
      y += std::exchange(rowHeight, 0) + kGap;
      x = kGap;
    }
    if (!page || y + bitmap.height + kGap > kPageSize) {
      // Resizing the window leaves glyphs of every size behind; forgetting them frees their pages.
      if (++pagesMade % kMostPages == 0) glyphs.clear();
      page = Texture::Blank(kPageSize, kPageSize);
      x = y = kGap;
      rowHeight = 0;
    }
    const Vec2 corner(x, y), size(bitmap.width, bitmap.height);
    rowHeight = std::max(rowHeight, bitmap.height);
    const int left = std::exchange(x, x + bitmap.width + kGap);
    page->Paint(left, y, std::move(bitmap));
    return {page, {corner, corner + size}, size};
  }

  Glyph Render(char32_t letter, int pixelSize, int outline) {
    const auto [face, index] = Find(letter);
    FT_Glyph shape = nullptr;
    FT_Set_Pixel_Sizes(face, 0, std::clamp(pixelSize, 1, kLargestGlyph));
    // No bitmaps, because the stroker needs an outline. A failure gives an empty glyph, which
    // GlyphOf caches like any other.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) || FT_Get_Glyph(face->glyph, &shape)) {
      return {};
    }
    if (FT_Stroker stroker = nullptr; outline > 0 && !FT_Stroker_New(library, &stroker)) {
      // The radius is in 64ths of a pixel: an outline of 2 gives 128.
      FT_Stroker_Set(stroker, outline * 64L, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
      FT_Glyph_StrokeBorder(&shape, stroker, false, true);
      FT_Stroker_Done(stroker);
    }
    Glyph glyph;
    if (!FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true)) {
      const auto* drawn = reinterpret_cast<FT_BitmapGlyph>(shape);
      if (drawn->bitmap.width > 0) glyph = {Pack(WhiteWithCoverage(drawn->bitmap)), Vec2(drawn->left, drawn->top)};
    }
    // A successful conversion has replaced the shape with its bitmap, a failed one has left it, so
    // either way one glyph is freed here.
    FT_Done_Glyph(shape);
    return glyph;
  }
};

Font& Font::Interface() { return World::Current().State<Font>(); }

Font::Font() : faces_(std::make_unique<Faces>()) {
  if (FT_Init_FreeType(&faces_->library)) throw std::runtime_error("FreeType does not start");
  for (const char* file : kFaceFiles) {
    const std::string path = Paths::Packaged() / "fonts" / file;
    if (FT_New_Face(faces_->library, path.c_str(), 0, &faces_->faces.emplace_back())) {
      throw std::runtime_error("cannot read the font " + path);
    }
  }
}

// Defined here, where Faces is complete, as unique_ptr needs to delete it.
Font::~Font() = default;

float Font::Advance(char32_t letter, char32_t next) {
  const auto [face, index] = faces_->Find(letter);
  FT_Fixed advance = 0;
  FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance);
  FT_Vector kerning{};
  FT_Get_Kerning(face, index, FT_Get_Char_Index(face, next), FT_KERNING_UNSCALED, &kerning);
  // With 1000 units to the em, an advance of 600 and kerning of -50 give 0.55.
  return static_cast<float>(advance + kerning.x) / face->units_per_EM;
}

const Font::Glyph& Font::GlyphOf(char32_t letter, int pixelSize, int outline) {
  const std::uint64_t key = std::uint64_t{letter} << 32 | pixelSize << 16 | outline;
  if (const auto found = faces_->glyphs.find(key); found != faces_->glyphs.end()) return found->second;
  Glyph glyph = faces_->Render(letter, pixelSize, outline);
  // Stored only after Render, which may clear the map when it starts a page.
  return faces_->glyphs[key] = std::move(glyph);
}

}  // namespace engine

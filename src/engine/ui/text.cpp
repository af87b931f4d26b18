/*
 * Turns a UTF-8 string with optional colour tags into glyph sprites inside a rectangle. The string
 * is decoded into measured letters, these are broken into lines, and the size is lowered until the
 * lines fit or the smallest size is reached, where the rest is cut off with an ellipsis. The
 * outcome is kept in layout_ and reused by Paint until the text, style or box changes. Advances
 * and line widths are in units of the text size, so they must be multiplied by a size before they
 * are compared with a box.
 */
#include "engine/ui/text.h"

#include <unicode/utf8.h>

#include <charconv>

#include "engine/core/screen.h"
#include "engine/render/font.h"
#include "engine/ui/presenter.h"

namespace engine {
namespace {

constexpr float kLineHeight = 1.25f;
/// From a line's middle down to its baseline: half a capital's height.
constexpr float kBaselineDrop = 0.35f;
constexpr float kShrinkStep = 2;
constexpr char32_t kEllipsis = U'…';
constexpr char32_t kReplacement = U'\uFFFD';

// The part of the spare room that goes before the text: a value of 1 gives half, which centres it.
float Share(Align align) { return static_cast<float>(align) / 2; }

/// Takes a colour tag off the front of `rest`, when it has one.
bool TakeTag(std::string_view& rest, std::optional<Color>& color) {
  constexpr std::string_view kOpen = "<color=#", kClose = "</color>";
  constexpr size_t kDigits = 6;
  if (rest.starts_with(kClose)) {
    color.reset();
    rest.remove_prefix(kClose.size());
    return true;
  }
  // The bracket must come right after six digits, as in "<color=#ff8800>", where it is at index
  // 14. This also proves that the digits are there to be read. Anything else stays in the text as
  // ordinary letters.
  if (!rest.starts_with(kOpen) || rest.find('>') != kOpen.size() + kDigits) return false;
  std::uint32_t rgb = 0;
  const char* digits = rest.data() + kOpen.size();
  if (std::from_chars(digits, digits + kDigits, rgb, 16).ptr != digits + kDigits) return false;
  color = Color::Hex(rgb);
  rest.remove_prefix(kOpen.size() + kDigits + 1);
  return true;
}

// Needs a non-empty `rest`. Malformed bytes are consumed too and become the replacement sign, so
// the caller's loop always moves on. Control characters other than a newline become spaces.
char32_t TakeLetter(std::string_view& rest) {
  std::int32_t length = 0;
  UChar32 code = 0;
  U8_NEXT(rest.data(), length, static_cast<std::int32_t>(rest.size()), code);
  rest.remove_prefix(length);
  if (code < 0) return kReplacement;
  return code < ' ' && code != '\n' ? ' ' : code;
}

}  // namespace

std::vector<Text::Letter> Text::Letters() const {
  std::vector<Letter> letters;
  std::optional<Color> tagged;
  for (std::string_view rest = text; !rest.empty();) {
    if (!style.hasMarkup || !TakeTag(rest, tagged)) letters.push_back({TakeLetter(rest), tagged});
  }
  for (size_t i = 0; i < letters.size(); ++i) {
    // The advance depends on the following letter, so it can only be found once all are decoded.
    // The last letter is paired with a space.
    letters[i].advance = Font::Interface().Advance(letters[i].code, i + 1 < letters.size() ? letters[i + 1].code : ' ');
  }
  return letters;
}

std::vector<Text::Line> Text::Break(const std::vector<Letter>& letters, float width) const {
  std::vector<Line> lines;
  // The `<=` gives empty text one empty line, and a closing newline another after it. Extent
  // relies on there being at least one line.
  for (size_t start = 0; start <= letters.size();) {
    size_t end = start, lastSpace = start;
    float taken = 0;
    for (; end < letters.size() && letters[end].code != '\n'; ++end) {
      if (letters[end].code == ' ') lastSpace = end;
      taken += letters[end].advance;
      // A line takes at least one letter however narrow the box, or the loop would never advance.
      // When "to be" overflows at its last letter, the break goes back to the space and "be"
      // starts the next line.
      if (style.wraps && taken > width && end > start) {
        if (lastSpace > start) end = lastSpace;
        break;
      }
    }
    Line& line = lines.emplace_back();
    line.letters.assign(letters.begin() + start, letters.begin() + end);
    for (const Letter& letter : line.letters) line.width += letter.advance;
    // A break swallows its space or newline; a word cut in two loses nothing.
    const bool isCutWord = end < letters.size() && letters[end].code != ' ' && letters[end].code != '\n';
    start = isCutWord ? end : end + 1;
  }
  return lines;
}

Vec2 Text::Extent(const std::vector<Line>& lines, float size) {
  return Vec2(std::ranges::max(lines, {}, &Line::width).width, lines.size() * kLineHeight) * size;
}

// Wraps at the node's present width and at the full size, without shrinking.
Vec2 Text::PreferredSize() const { return Extent(Break(Letters(), Node().Size().x / style.size), style.size); }

void Text::LayOut(Vec2 box) {
  // The plain colour is not compared, because it is applied only when painting; tagged colours are
  // part of the text.
  if (layout_.text == text && layout_.style == style && layout_.box == box) return;
  layout_ = {text, style, box, style.size};
  const std::vector<Letter> letters = Letters();
  // From size 30 with a minimum of 25, this tries 30, 28, 26 and 25. A minimum of zero or less
  // accepts the first layout, even if it overflows.
  for (;; layout_.size = std::max(layout_.size - kShrinkStep, style.minSize)) {
    layout_.lines = Break(letters, box.x / layout_.size);
    const Vec2 extent = Extent(layout_.lines, layout_.size);
    // A single line may stand in a box lower than itself, since much of its height is air.
    if (style.minSize <= 0 || (extent.x <= box.x && (extent.y <= box.y || layout_.lines.size() == 1))) return;
    if (layout_.size <= style.minSize) return Truncate(box);
  }
}

void Text::Truncate(Vec2 box) {
  std::vector<Line>& lines = layout_.lines;
  // Counts whole lines, but at least one: a box 60 high at size 20 has a pitch of 25 and room for
  // 2.
  const auto room = static_cast<size_t>(std::max(1.f, box.y / (layout_.size * kLineHeight)));
  const bool losesLines = lines.size() > room;
  if (losesLines) lines.resize(room);
  const Letter ellipsis{kEllipsis, std::nullopt, Font::Interface().Advance(kEllipsis, ' ')};
  for (Line& line : lines) {
    // A line that fits is left alone, except the last one when lines below it were dropped, which
    // needs the ellipsis to show it.
    if (line.width * layout_.size <= box.x && !(losesLines && &line == &lines.back())) continue;
    for (; !line.letters.empty() && (line.width + ellipsis.advance) * layout_.size > box.x; line.letters.pop_back()) {
      line.width -= line.letters.back().advance;
    }
    line.letters.push_back(ellipsis);
    line.width += ellipsis.advance;
  }
}

void Text::Paint(Presenter& presenter, const Rect& rect) {
  if (text.empty() || color.a <= 0) return;
  LayOut(rect.Size());
  // The whole outline goes first, so that no letter's outline covers its neighbour's fill.
  if (style.outline > 0) PaintLetters(presenter, rect, true);
  PaintLetters(presenter, rect, false);
}

void Text::PaintLetters(Presenter& presenter, const Rect& rect, bool asOutline) {
  Font& font = Font::Interface();
  const float size = layout_.size, pitch = size * kLineHeight;
  // Glyphs are requested in whole window pixels, and `pixel` converts their measures back to the
  // text's units. Size 20 at a scale of 1.5 asks for 30 pixels of 2/3 each.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(size * Screen::Scale())));
  const int outline = asOutline ? static_cast<int>(std::ceil(style.outline * Screen::Scale())) : 0;
  const float pixel = size / pixelSize;
  const Affine& toWorld = presenter.state.toWorld;
  const float top = rect.max.y - (rect.Size().y - pitch * layout_.lines.size()) * Share(style.verticalAlign);
  float baseline = top - pitch / 2 - size * kBaselineDrop;
  // On a whole window pixel the level strokes stay crisp.
  const float onScreen = (toWorld * Vec2(0, baseline)).y * Screen::Scale();
  baseline += (std::round(onScreen) - onScreen) * pixel;

  for (const Line& line : layout_.lines) {
    float pen = rect.min.x + (rect.Size().x - line.width * size) * Share(style.align);
    for (const Letter& letter : line.letters) {
      const Font::Glyph& glyph = font.GlyphOf(letter.code, pixelSize, outline);
      const Vec2 corner{pen + glyph.bearing.x * pixel, baseline + (glyph.bearing.y - glyph.sprite.size.y) * pixel};
      // The text's own alpha is set to 1 here because it is multiplied in below, where it fades
      // tagged letters and outlines alike.
      const Color ink = asOutline ? style.outlineColor : letter.color.value_or(color.WithAlpha(1));
      presenter.DrawSprite(glyph.sprite, {corner, corner + glyph.sprite.size * pixel}, ink.WithAlpha(ink.a * color.a),
                           effects);
      pen += letter.advance * size;
    }
    baseline -= pitch;
  }
}

}  // namespace engine

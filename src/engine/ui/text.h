#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

enum class Align { Start, Center, End };

/// How a text is set in its box.
struct TextStyle {
  float size = 44;
  Align align = Align::Center;
  /// `Start` is the top.
  Align verticalAlign = Align::Center;
  bool wraps = true;
  /// A text too large for its box shrinks as far as this, and then ends in an ellipsis. 0 lets it overflow.
  float minSize = 0;
  /// Obeys <color=#RRGGBB>...</color>. Never for text that somebody else wrote.
  bool hasMarkup = false;
  float outline = 0;
  Color outlineColor = kBlack;

  bool operator==(const TextStyle&) const = default;
};

/// UTF-8 text in its object's rectangle.
class Text : public Graphic {
 public:
  explicit Text(std::string text = "", TextStyle style = {}) : text(std::move(text)), style(style) {}

  std::string text;
  TextStyle style;

  /// The room that the text takes at its full size, wrapped to the present width.
  Vec2 PreferredSize() const;

 protected:
  void Paint(Presenter& presenter, const Rect& rect) override;

 private:
  struct Letter {
    char32_t code;
    std::optional<Color> color;
    /// For a size of 1.
    float advance = 0;
  };
  struct Line {
    std::vector<Letter> letters;
    float width = 0;
  };
  /// The last layout and what it was made from.
  struct Layout {
    std::string text;
    TextStyle style;
    Vec2 box{-1, -1};
    float size = 0;
    std::vector<Line> lines;
  };

  std::vector<Letter> Letters() const;
  std::vector<Line> Break(const std::vector<Letter>& letters, float width) const;
  static Vec2 Extent(const std::vector<Line>& lines, float size);
  void LayOut(Vec2 box);
  void Truncate(Vec2 box);
  void PaintLetters(Presenter& presenter, const Rect& rect, bool asOutline);

  Layout layout_;
};

}  // namespace engine

#pragma once

#include <optional>

#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/ui/presenter.h"

namespace engine {

/// Something drawn in its object's rectangle.
class Graphic : public Component {
 public:
  Color color = kWhite;
  Effects effects;
  /// The share of an image or a shape that shows, from the left: a progress bar.
  float fillAmount = 1;
  /// Whether the rectangle catches the pointer, even while it is transparent.
  bool raycastTarget = false;

  void Draw(Presenter& presenter) final;

 protected:
  virtual void Paint(Presenter& presenter, const Rect& rect) = 0;
};

/// A sprite; nothing without one. A sprite with a border is sliced, so that its corners keep their size.
class Image : public Graphic {
 public:
  enum class Fit {
    Stretch,
    /// Keeps the aspect and shows all of it.
    Contain,
    /// Keeps the aspect and crops it to fill the rectangle.
    Cover
  };

  explicit Image(Sprite sprite = {}, Fit fit = Fit::Stretch) : sprite(std::move(sprite)), fit(fit) {}

  Sprite sprite;
  Fit fit;
  float cornerRadius = 0;

  void SetNativeSize() { Node().size += sprite.size - Node().Size(); }

 protected:
  void Paint(Presenter& presenter, const Rect& rect) override;
};

/// A rounded rectangle of plain colour, made of triangles and so sharp at any size: a panel, a pill, a disc, a
/// ring or a shadow.
class Shape : public Graphic {
 public:
  /// A corner radius that makes a pill of any rectangle and a disc of a square.
  static constexpr float kRound = 10000;

  explicit Shape(Color fill = kWhite, float radius = 0) : cornerRadius(radius) { color = fill; }

  float cornerRadius;
  /// The width of the edge's blur, half inside and half outside: a shadow or a glow.
  float softness = 0;
  /// Above 0, only a ring of this width is drawn.
  float stroke = 0;
  /// Shades from `color` at the top to this at the bottom.
  std::optional<Color> bottomColor;

 protected:
  void Paint(Presenter& presenter, const Rect& rect) override;

 private:
  /// All that the mesh is made from.
  struct Look {
    Rect rect;
    float pixel, cornerRadius, softness, stroke;
    Color color;
    std::optional<Color> bottomColor;

    bool operator==(const Look&) const = default;
  };

  /// The mesh last painted, in the object's own space, and what it was made from. Nearly every shape looks as it did
  /// in the frame before, and a rounded one is hundreds of points, so it is made again only when its look changes.
  std::optional<Look> made_;
  std::vector<MeshPoint> points_;
  std::vector<std::uint16_t> triangles_;
};

/// Covers its parent except for a round hole as wide as its own object. Tween the object's size to close and open it.
class Iris : public Graphic {
 protected:
  void Paint(Presenter& presenter, const Rect& rect) override;
};

}  // namespace engine

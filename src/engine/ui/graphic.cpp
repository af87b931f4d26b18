/*
 * Paints images, shapes and the surroundings of a round hole, as sprites or triangle meshes given
 * to the presenter. `Graphic::Draw` settles the pointer and then calls the derived `Paint`.
 * Rounded and soft edges come from `RoundedMesh::Build`, which refills one shared mesh with white
 * points; the caller colours them and must draw or copy them before the next build.
 */
#include "engine/ui/graphic.h"

#include "engine/render/texture.h"
#include "engine/ui/presenter.h"

namespace engine {
namespace {

/// One outline of a rounded rectangle, `inset` inside its edge.
struct Contour {
  // A negative inset lies outside the edge.
  float inset;
  float opacity;
};

/// Nested outlines of a rounded rectangle, joined by triangles. An edge is smooth because it fades out between
/// two outlines that lie a pixel apart.
class RoundedMesh {
 public:
  std::vector<MeshPoint> points;
  std::vector<std::uint16_t> triangles;

  /// `contours` go from the outside in. The points get white, with the contour's opacity.
  static RoundedMesh& Build(const Rect& rect, float radius, float pixel, std::initializer_list<Contour> contours) {
    static RoundedMesh mesh;
    mesh.points.clear();
    mesh.triangles.clear();
    const float half = std::min(rect.Size().x, rect.Size().y) / 2;
    // A radius above half the shorter side is cut to it, which makes a circle of a square and a
    // capsule of a longer rectangle.
    radius = std::min(radius, half);
    const float widest = std::max(radius - contours.begin()->inset, 0.f);
    // Finer for larger corners: a radius of 100 pixels gives 10 * 1.2 = 12 steps, so 52 points an
    // outline. All outlines share the count, since they are joined point to point.
    const int steps = std::clamp(static_cast<int>(std::sqrt(widest / pixel) * 1.2f), 1, 32);
    const int count = 4 * (steps + 1);
    for (const Contour& contour : contours) {
      // Arcs of different insets share their centres: with radius 10, an inset of 2 gives arcs of
      // 8 and one of -2 arcs of 12, both around points 10 inside the edge. Once the inset passes
      // the radius, the corner is square and its points coincide.
      const float inset = std::min(contour.inset, half), corner = std::max(radius - inset, 0.f);
      mesh.AddOutline(rect.Grown(-inset - corner), corner, steps, kWhite.WithAlpha(contour.opacity));
      if (&contour != contours.begin()) mesh.JoinLastTwo(count);
    }
    // An innermost opacity of zero leaves the middle open, as rings and the iris need.
    if (std::rbegin(contours)->opacity > 0) mesh.FillLast(count);
    return mesh;
  }

 private:
  void AddOutline(const Rect& centers, float radius, int steps, Color color) {
    const Vec2 corners[] = {centers.max, {centers.min.x, centers.max.y}, centers.min, {centers.max.x, centers.min.y}};
    const Affine turn = Affine::From({0, 0}, 90.f / steps);
    Vec2 start{radius, 0};
    for (const Vec2 center : corners) {
      Vec2 spoke = start;
      for (int step = 0; step <= steps; ++step, spoke = turn * spoke) {
        points.push_back({{center.x + spoke.x, center.y + spoke.y}, color});
      }
      // A quarter turn of the exact start, so rounding from the repeated `turn` does not carry
      // over to the next corner.
      start = {-start.y, start.x};
    }
  }

  void JoinLastTwo(int count) {
    const int inner = static_cast<int>(points.size()) - count, outer = inner - count;
    for (int i = 0; i < count; ++i) {
      // The wrap to 0 closes the ring between the last point and the first.
      const int next = (i + 1) % count;
      AddTriangle(outer + i, outer + next, inner + i);
      AddTriangle(outer + next, inner + next, inner + i);
    }
  }

  /// In level bands, which a rasteriser fills faster than the long slivers of a fan.
  void FillLast(int count) {
    // Points run anticlockwise from the right side, so the two sides are walked down from the top
    // in step. With 8 points, `right` gives 1, 0, 7, 6 and `left` 2, 3, 4, 5: three bands. Adding
    // `count` keeps the remainder from going negative.
    const int first = static_cast<int>(points.size()) - count, top = count / 4;
    for (int i = 0; i + 1 < count / 2; ++i) {
      const auto right = [&](int n) { return first + (top - 1 - n + count) % count; };
      const auto left = [&](int n) { return first + top + n; };
      AddTriangle(right(i), left(i), left(i + 1));
      AddTriangle(right(i), left(i + 1), right(i + 1));
    }
  }

  void AddTriangle(int a, int b, int c) {
    // Sixteen bits are ample: at most 33 points a corner make 132 an outline, and no caller here
    // passes more than four contours.
    for (const int index : {a, b, c}) triangles.push_back(static_cast<std::uint16_t>(index));
  }
};

Rect LeftPart(Rect rect, float share) {
  rect.max.x = Lerp(rect.min.x, rect.max.x, Clamp01(share));
  return rect;
}

bool IsOffScreen(const Presenter& presenter, const Rect& rect) {
  return rect.IsEmpty() || !presenter.state.toWorld.Bounds(rect).Overlaps(presenter.state.clip);
}

void PaintSliced(Presenter& presenter, const Image& image, const Rect& rect) {
  const Sprite& sprite = image.sprite;
  const Insets& border = sprite.border;
  // Texture pixels per virtual pixel. Borders are in virtual pixels, so at a density of 2 a border
  // of 10 takes 20 from the texture.
  const Vec2 density = sprite.source.Size() / sprite.size;
  // Borders too wide for the rectangle shrink together: left and right of 20 each in a width of 30
  // give 0.75, so 15 each and no middle. One factor serves both axes, which keeps the corners'
  // proportions; the floor of 1 avoids dividing by zero.
  const float shrink = std::min({1.f, rect.Size().x / std::max(border.left + border.right, 1.f),
                                 rect.Size().y / std::max(border.top + border.bottom, 1.f)});
  const float xs[] = {rect.min.x, rect.min.x + border.left * shrink, rect.max.x - border.right * shrink, rect.max.x};
  const float ys[] = {rect.max.y, rect.max.y - border.top * shrink, rect.min.y + border.bottom * shrink, rect.min.y};
  const Rect& from = sprite.source;
  const float us[] = {from.min.x, from.min.x + border.left * density.x, from.max.x - border.right * density.x,
                      from.max.x};
  const float vs[] = {from.min.y, from.min.y + border.top * density.y, from.max.y - border.bottom * density.y,
                      from.max.y};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Sprite part{sprite.texture, {{us[column], vs[row]}, {us[column + 1], vs[row + 1]}}};
      // `ys` falls from the top while `vs` grows from the top, so the lower edge of a row is
      // `ys[row + 1]`.
      presenter.DrawSprite(part, {{xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}}, image.color, image.effects);
    }
  }
}

}  // namespace

void Graphic::Draw(Presenter& presenter) {
  // Comes before the test of opacity, so a fully transparent graphic still catches the pointer.
  if (raycastTarget) presenter.CatchPointer(presenter.state.rect);
  if (presenter.IsDrawing() && presenter.state.color.a > 0) Paint(presenter, presenter.state.rect);
}

void Image::Paint(Presenter& presenter, const Rect& box) {
  if (!sprite || color.a <= 0 || IsOffScreen(presenter, box)) return;
  if (sprite.border.left + sprite.border.top + sprite.border.right + sprite.border.bottom > 0) {
    // A partial fill narrows the whole frame, right border included, where a plain sprite is cut
    // off.
    return PaintSliced(presenter, *this, LeftPart(box, fillAmount));
  }

  Sprite shown = sprite;
  Rect rect = box;
  // For a 100 by 100 sprite in a 200 by 100 box, `room` is (2, 1). Contain scales by 1 and centres
  // it; Cover fills the box from the full width and the middle half of the source's height.
  const Vec2 room = box.Size() / sprite.size;
  if (fit == Fit::Contain) rect = Rect::Around(box.Center(), sprite.size * std::min(room.x, room.y));
  if (fit == Fit::Cover) {
    shown.source = Rect::Around(sprite.source.Center(), sprite.source.Size() * room / std::max(room.x, room.y));
  }
  rect = LeftPart(rect, fillAmount);
  // Cut by the same share as the rectangle, so that filling uncovers the picture instead of
  // stretching it.
  shown.source = LeftPart(shown.source, fillAmount);
  if (cornerRadius <= 0 || rect.IsEmpty()) return presenter.DrawSprite(shown, rect, color, effects);

  const float pixel = presenter.Pixel();
  // The fade lies inside the rectangle, so no point samples the texture beyond the source.
  RoundedMesh& mesh = RoundedMesh::Build(rect, cornerRadius, pixel, {{0, 0}, {pixel, 1}});
  for (MeshPoint& point : mesh.points) {
    const Vec2 share = (point.position - rect.min) / rect.Size();
    // World y grows upwards and texture rows downwards, hence `1 - share.y`.
    point.uv = (shown.source.min + shown.source.Size() * Vec2(share.x, 1 - share.y)) / sprite.texture->Size();
    point.color = point.color * color;
  }
  presenter.DrawMesh(mesh.points, mesh.triangles, sprite.texture, effects);
}

void Shape::Paint(Presenter& presenter, const Rect& box) {
  const Rect rect = LeftPart(box, fillAmount);
  if (rect.IsEmpty() || IsOffScreen(presenter, rect.Grown(softness))) return;
  // The fade straddles the edge and is at least a pixel wide: a softness of 8 reaches 4 to each
  // side.
  const float pixel = presenter.Pixel(), edge = std::max(softness, pixel) / 2;
  const Look look{rect, pixel, cornerRadius, softness, stroke, color, bottomColor};
  // The mesh is rebuilt only when the look differs, so whatever shapes or colours it must be part
  // of `Look`. Effects are not, as they go with each draw.
  if (made_ != look) {
    const auto build = [&](std::initializer_list<Contour> contours) -> RoundedMesh& {
      return RoundedMesh::Build(rect, cornerRadius, pixel, contours);
    };
    // A square shape keeps its hard edge, so that one which fills the screen leaves no line around it.
    RoundedMesh& mesh = stroke > 0         ? build({{-edge, 0}, {edge, 1}, {stroke - edge, 1}, {stroke + edge, 0}})
                        : softness > 0     ? build({{-edge, 0}, {-edge / 2, 0.14f}, {edge / 2, 0.86f}, {edge, 1}})
                        : cornerRadius > 0 ? build({{-edge, 0}, {edge, 1}})
                                           : build({{0, 1}});
    for (MeshPoint& point : mesh.points) {
      // 0 at the top and 1 at the bottom, clamped because faded edges lie outside the rectangle.
      const float depth = Clamp01((rect.max.y - point.position.y) / (rect.max.y - rect.min.y));
      point.color = point.color * (bottomColor ? Lerp(color, *bottomColor, depth) : color);
    }
    points_ = mesh.points;
    triangles_ = mesh.triangles;
    made_ = look;
  }
  presenter.DrawMesh(points_, triangles_, nullptr, effects);
}

void Iris::Paint(Presenter& presenter, const Rect& rect) {
  // The parent's rectangle is what gets covered; the iris's own width is the hole's diameter.
  const Rect covered = Node().Parent()->WorldRect();
  const Rect clip = presenter.state.clip;
  presenter.state.clip = clip.Intersection(covered);
  const float pixel = presenter.Pixel(), reach = Length(Node().Parent()->Size());
  const Rect hole = Rect::Around(rect.Center(), Vec2(std::max(rect.Size().x, 0.f)));
  // The outer circle lies the parent's diagonal beyond the hole, enough to reach its corners from
  // a centre within it, and the clip trims the excess. At width 0 the inner outlines fall on the
  // centre and the hole is closed.
  RoundedMesh& mesh = RoundedMesh::Build(hole, Shape::kRound, pixel, {{-reach, 1}, {0, 1}, {pixel, 0}});
  for (MeshPoint& point : mesh.points) point.color = point.color * color;
  presenter.DrawMesh(mesh.points, mesh.triangles);
  // Put back, so that the narrower clip does not affect what is drawn next with this state.
  presenter.state.clip = clip;
}

}  // namespace engine

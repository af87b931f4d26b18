/*
 * Walks the object tree from the world's root, passing transform, rectangle, clip, order and
 * colour down from parent to child in one State. The constructor makes the whole walk. Given a
 * DrawList, the walk turns what components draw into vertices; without one it collects hit areas
 * and the order of visits, so HitTest and DrawOrder follow the same rules as drawing. A
 * KeptPicture may divert the drawing of its subtree through Gather, until Visit leaves that
 * object.
 */
#include "engine/ui/presenter.h"

#include "engine/core/guard.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/ui/kept_picture.h"

namespace engine {
namespace {

/// Farther than anything that a kept picture holds reaches from its origin.
constexpr float kFar = 1 << 14;

std::uint8_t Byte(float share) { return static_cast<std::uint8_t>(Clamp01(share) * 255 + 0.5f); }

}  // namespace

bool HitArea::Contains(Vec2 point) const {
  // An object scaled to nothing has no inverse, so the determinant is tested before the point is
  // taken into the object's own space.
  return clip.Contains(point) && toWorld.Determinant() != 0 && rect.Contains(toWorld.Inverse() * point);
}

Presenter::Presenter(DrawList* list) : list_(list) {
  state.clip = {{0, 0}, Screen::Size()};
  Visit(World::Current().Root());
}

void Presenter::Present(DrawList& list) {
  list.Clear();
  Presenter presenter(&list);
  list.Finish();
}

Ref<Object> Presenter::HitTest(Vec2 point) {
  const Presenter presenter(nullptr);
  const HitArea* front = nullptr;
  for (const HitArea& area : presenter.hitAreas_) {
    // At equal order the later area wins, as it is visited later and so lies in front.
    if ((!front || area.order >= front->order) && area.Contains(point)) front = &area;
  }
  return front ? front->object : nullptr;
}

std::vector<Ref<Object>> Presenter::DrawOrder() {
  Presenter presenter(nullptr);
  // The sort must be stable: objects of equal order stay in the order of the walk.
  std::ranges::stable_sort(presenter.visited_, {}, &std::pair<int, Object*>::first);
  std::vector<Ref<Object>> objects;
  for (const auto& [order, object] : presenter.visited_) objects.emplace_back(object);
  return objects;
}

void Presenter::Visit(Object& object) {
  if (!object.IsActive()) return;
  // Restored at the end, so what a component's Style changes reaches this object and its children
  // but not its siblings.
  const State inherited = state;
  state.toWorld = inherited.toWorld * object.TransformIn(inherited.rect);
  state.rect = object.RectIn(inherited.rect);
  object_ = &object;
  // All styles come before the first Draw, so the order of components does not decide which of
  // them a style affects.
  for (const auto& component : object.Components()) {
    if (component->IsRunning()) component->Style(*this);
  }
  for (const auto& component : object.Components()) {
    if (component->IsRunning()) Guard(component.get(), [&] { component->Draw(*this); });
  }
  if (!list_) visited_.emplace_back(state.order, &object);
  object.ForEachChild([&](Object& child) { Visit(child); });
  // The subtree is complete: the frame's own list goes back in first, since Place draws into it.
  if (gatheredAt_ == &object) {
    list_ = std::exchange(frame_, nullptr);
    gatheredAt_ = nullptr;
    std::exchange(gathering_, nullptr)->Place(*list_, frameClip_, frameOrder_);
  }
  state = inherited;
}

void Presenter::Gather(KeptPicture& picture, DrawList& into, Vec2 origin) {
  // A picture inside another is not gathered apart; its meshes go into the outer one.
  if (!list_ || gathering_) return;
  gathering_ = &picture;
  gatheredAt_ = object_;
  frame_ = std::exchange(list_, &into);
  frameClip_ = state.clip;
  frameOrder_ = state.order;
  into.Clear();
  // Meshes are gathered relative to the origin and all but unclipped; the clip and order saved
  // above are applied when the picture is placed.
  state.toWorld.origin -= origin;
  state.clip = {{-kFar, -kFar}, {kFar, kFar}};
}

void Presenter::DrawSprite(const Sprite& sprite, const Rect& rect, Color color, const Effects& effects,
                           const Affine& local) {
  if (!list_ || !sprite) return;
  constexpr std::uint16_t kQuad[] = {0, 1, 2, 0, 2, 3};
  // The source's y runs down while the rectangle's runs up, so the lower corners take high.y.
  const Vec2 low = sprite.source.min / sprite.texture->Size(), high = sprite.source.max / sprite.texture->Size();
  const MeshPoint corners[] = {{local * rect.min, color, {low.x, high.y}},
                               {local * Vec2(rect.max.x, rect.min.y), color, high},
                               {local * rect.max, color, {high.x, low.y}},
                               {local * Vec2(rect.min.x, rect.max.y), color, low}};
  DrawMesh(corners, kQuad, sprite.texture, effects);
}

void Presenter::DrawMesh(std::span<const MeshPoint> points, std::span<const std::uint16_t> triangles,
                         const std::shared_ptr<Texture>& texture, const Effects& effects) {
  if (!list_ || state.color.a <= 0) return;
  const std::array packedEffects{Byte(std::max(effects.grey, state.grey)), Byte(effects.tint),
                                 Byte(1 - effects.dissolve), Byte(texture ? 0 : 1)};
  vertices_.resize(points.size());
  std::uint8_t anyAlpha = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    Vertex& vertex = vertices_[i];
    vertex.position = state.toWorld * points[i].position;
    vertex.uv = points[i].uv;
    vertex.effects = packedEffects;
    // Neighbours of one colour share the packed result, which spares the multiplication for plain
    // meshes.
    if (i > 0 && points[i].color == points[i - 1].color) {
      vertex.color = vertices_[i - 1].color;
      continue;
    }
    const Color c = points[i].color * state.color;
    // Colour is multiplied by alpha: red at half alpha, {1, 0, 0, 0.5}, becomes {128, 0, 0, 128}.
    vertex.color = {Byte(c.r * c.a), Byte(c.g * c.a), Byte(c.b * c.a), Byte(c.a)};
    anyAlpha |= vertex.color[3];
  }
  if (anyAlpha) list_->Add(vertices_, triangles, texture, state.clip, state.order);
}

void Presenter::CatchPointer(const Rect& rect) {
  if (!list_ && state.catchesPointer) hitAreas_.push_back({object_, state.toWorld, rect, state.clip, state.order});
}

float Presenter::Pixel() const {
  constexpr float kSmallestScale = 0.01f;
  // The root of the determinant is the mean scale of both axes. At scale 2 and a screen scale of
  // 1.5 the result is 1/3; the lower bound keeps it at 100 or less for an object scaled to
  // nothing.
  return 1 / std::max(std::sqrt(std::abs(state.toWorld.Determinant())) * Screen::Scale(), kSmallestScale);
}

}  // namespace engine

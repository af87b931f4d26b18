#pragma once

#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {

class KeptPicture;

/// A rectangle of the screen that catches the pointer.
struct HitArea {
  Object* object;
  Affine toWorld;
  Rect rect;
  Rect clip;
  int order;

  bool Contains(Vec2 point) const;
};

/// A corner of a mesh, in the space of the object being drawn.
struct MeshPoint {
  Vec2 position;
  Color color;
  Vec2 uv{0, 0};
};

/// Walks the active objects, parents first, and gathers what they draw and where they catch the pointer. One walk
/// serves both, so what is in front on the screen is also in front for the finger.
class Presenter {
 public:
  /// What an object inherits from its parents; `Component::Style` may change it.
  struct State {
    Affine toWorld;
    /// The current object's rectangle in its own space.
    Rect rect;
    /// Multiplies every colour.
    Color color;
    float grey = 0;
    /// In world space.
    Rect clip;
    int order = 0;
    bool catchesPointer = true;
  } state;

  /// Fills `list` with the whole screen.
  static void Present(DrawList& list);
  /// The frontmost object that catches the pointer at `point`.
  static Ref<Object> HitTest(Vec2 point);
  /// Every active object, from the back to the front.
  static std::vector<Ref<Object>> DrawOrder();

  /// Draws `sprite` over `rect`, which `local` carries into the current object's space.
  void DrawSprite(const Sprite& sprite, const Rect& rect, Color color = kWhite, const Effects& effects = {},
                  const Affine& local = {});
  /// Triangles of a texture, or of plain colour when that is null.
  void DrawMesh(std::span<const MeshPoint> points, std::span<const std::uint16_t> triangles,
                const std::shared_ptr<Texture>& texture = nullptr, const Effects& effects = {});
  /// Makes `rect`, in the current object's space, catch the pointer.
  void CatchPointer(const Rect& rect);

  /// False on a walk that only looks for what catches the pointer.
  bool IsDrawing() const { return list_ != nullptr; }
  /// Until the current object and all under it have been visited, what they draw goes into `into`, unclipped and in a
  /// space whose origin is at `origin`, a point of the world; then `picture.Place` puts it in the frame. One at a time.
  void Gather(KeptPicture& picture, DrawList& into, Vec2 origin);
  bool IsGathering() const { return gathering_ != nullptr; }
  /// The length of one window pixel in the current object's space: how wide a smooth edge is.
  float Pixel() const;

 private:
  explicit Presenter(DrawList* list);
  void Visit(Object& object);

  DrawList* list_;
  Object* object_ = nullptr;
  /// While a kept picture gathers: it, its object, the frame's list, and where the frame clipped and ordered it.
  KeptPicture* gathering_ = nullptr;
  Object* gatheredAt_ = nullptr;
  DrawList* frame_ = nullptr;
  Rect frameClip_;
  int frameOrder_ = 0;
  std::vector<HitArea> hitAreas_;
  std::vector<std::pair<int, Object*>> visited_;
  std::vector<Vertex> vertices_;
};

}  // namespace engine

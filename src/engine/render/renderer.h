#pragma once

#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/io/bitmap.h"
#include "engine/render/damage.h"
#include "engine/render/draw_list.h"

namespace engine {

/// Draws a `DrawList` with OpenGL ES 2. It needs a current context for as long as it lives.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Sends the GPU what it lacks of the list's textures. True when that changes how the list looks.
  bool Upload(const DrawList& list);
  /// The textures whose pixels have changed since this was last asked.
  std::vector<const Texture*> TakeRepainted() { return std::exchange(repainted_, {}); }
  bool HasRepainted() const { return !repainted_.empty(); }
  void FreeReleasedTextures();
  /// False once the target has been cleared behind the frames' back, so that what it holds is no longer the last
  /// frame. Drawing it whole makes it true again.
  bool HoldsLastFrame() const { return holdsLastFrame_; }
  /// Whether the way the window shows its frames leaves each one done, so that `Draw` need not wait for the last.
  void SetShownFramesFinished(bool isFinished) { shownFramesFinished_ = isFinished; }
  /// False while a texture of the list is still being decoded.
  bool HasAllOf(const DrawList& list) const;
  /// A batch whose texture is still being decoded shows only its plain colours. Only `areas`, in window pixels, are
  /// drawn, and the rest of the target is left as it was; none draws it all.
  void Draw(const DrawList& list, const Areas& areas = std::nullopt);
  /// Of the target being drawn into.
  Bitmap ReadPixels(int width, int height) const;
  /// All of `list` as a window of `windowSize` would show it, drawn into a picture of its own, which leaves the
  /// window's buffers as they were.
  Bitmap DrawApart(const DrawList& list, Vec2 windowSize);

  /// Draws the first `items` meshes of `list`, over the cleared target, into a picture of the window's size. Until it
  /// is dropped, `Draw` starts from that picture and draws only the meshes after them, of a list that must begin with
  /// the same. A screen that changes only in front of layers that stay, as a popup over a page at rest, then costs a
  /// copy and the layers in front.
  void KeepBackdrop(const DrawList& list, size_t items, Vec2 windowSize);
  /// Brings the backdrop up to the first `items` meshes of `list`, where they changed since it was kept: `areas`, in
  /// window pixels, or all of it when there are none. The areas may wait: until they are repainted, `Draw` draws
  /// every mesh where they are.
  void RepaintBackdrop(const DrawList& list, size_t items, const Areas& areas, Vec2 windowSize);
  void DropBackdrop() {
    backdropItems_ = 0;
    stale_.clear();
  }
  /// How many meshes the backdrop holds; zero when there is none.
  size_t BackdropItems() const { return backdropItems_; }
  /// How many times the backdrop was drawn whole, rather than repainted where it changed.
  int BackdropsDrawn() const { return backdropsDrawn_; }

  /// Draws into a picture of the window's size that the renderer keeps, which no swap of buffers disturbs.
  void DrawIntoKeptFrame(Vec2 windowSize);
  /// Copies the kept picture to the window's own buffer, and draws there again.
  void ShowKeptFrame();

 private:
  struct GpuTexture {
    unsigned name;
    std::weak_ptr<unsigned> isWanted;
  };

  /// A picture to draw into.
  struct Target {
    unsigned framebuffer = 0, texture = 0;
    Vec2 size{0, 0};
  };

  bool Upload(Texture& texture);
  /// Draws a drawn texture's meshes into it, once the textures that they show are all there. True when it drew.
  bool DrawPicture(Texture& texture);
  /// The build of the shader with only what `batch` uses.
  unsigned Program(const DrawList::Batch& batch);
  /// A picture to draw into other than the window: `screen`, a size in the world from its origin, fills it, and it is
  /// `pixels` large.
  struct Space {
    Vec2 screen, pixels;
  };
  /// Of each batch, the indices from `from[i]` on, or all of them when `from` is empty; of those to `to[i]`, when that
  /// is not empty. Into the window's viewport, or into `space` when it is given.
  void DrawBatches(const DrawList& list, const Rect* area, std::span<const size_t> from, std::span<const size_t> to,
                   const Space* space = nullptr);
  /// In window pixels, where a mesh after the backdrop's is a drawn picture that covers all under it, so that the
  /// backdrop need not be copied there first.
  std::vector<Rect> OpaqueAfterBackdrop(const DrawList& list) const;
  /// In window pixels, the opaque bands of the picture that `batch` draws from its index `first`, where that is the
  /// whole picture on a quad of its own: white, with no effect, its first corner at the lower left of its bounds. Held
  /// within `within`, in world space. None for any other mesh.
  static std::vector<Rect> OpaqueBands(const DrawList& list, const DrawList::Batch& batch, size_t first,
                                       const Rect& within);
  /// Where each batch's meshes after the backdrop's begin.
  std::vector<size_t> BatchStartsAfter(const DrawList& list, size_t items) const;
  /// True where the backdrop no longer shows the meshes that it holds.
  bool IsStale(const Rect& area) const;
  /// Repaints where the backdrop no longer shows the first `backdropItems_` meshes of `list`, and leaves the target
  /// that was bound, aimed at the screen's viewport.
  void RepaintStale(const DrawList& list);
  /// Copies `source` pixel for pixel over the whole target, or over `area` of it.
  void Copy(const Target& source, const Rect* area);
  /// True when it had to be made anew.
  static bool Bind(Target& target, Vec2 size);

  /// By texture and effects, and last the one for plain pictures.
  std::array<unsigned, 5> programs_{};
  std::vector<GpuTexture> textures_;
  unsigned transparent_ = 0;
  bool mipmapsAnySize_ = false;
  std::vector<const Texture*> repainted_;
  bool holdsLastFrame_ = false;
  bool shownFramesFinished_ = false;
  Target kept_, apart_, backdrop_;
  size_t backdropItems_ = 0;
  /// Where the backdrop missed a change, in window pixels.
  std::vector<Rect> stale_;
  /// How many such parts, or how much of the window, the backdrop may miss before it is repainted there.
  static constexpr size_t kMostStaleAreas = 8;
  static constexpr float kMostStaleShare = 0.25f;
  int backdropsDrawn_ = 0;
  unsigned copyProgram_ = 0;
  /// Draws into drawn textures.
  unsigned pictureFramebuffer_ = 0;
};

}  // namespace engine

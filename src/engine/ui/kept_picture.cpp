#include "engine/ui/kept_picture.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/screen.h"
#include "engine/render/damage.h"
#include "engine/render/texture.h"
#include "engine/ui/presenter.h"

namespace engine {
namespace {

/// Window pixels to a unit of the world, along each axis.
Vec2 PerPixel(const Rect& viewport) { return viewport.Size() / Screen::Size(); }

/// Where the window would draw `world`, in window pixels, on each side rounded outwards, with one pixel to spare for
/// smooth edges.
Rect PixelsAround(const Rect& world, const Rect& viewport) {
  const Vec2 perPixel = PerPixel(viewport);
  const Vec2 low = viewport.min + world.min * perPixel, high = viewport.min + world.max * perPixel;
  return {{std::floor(low.x) - 1, std::floor(low.y) - 1}, {std::ceil(high.x) + 1, std::ceil(high.y) + 1}};
}

}  // namespace

void KeptPicture::Style(Presenter& presenter) {
  if (!presenter.IsDrawing() || presenter.IsGathering()) return;
  const Vec2 origin = presenter.state.toWorld.origin;
  // Moving is from one frame to the next: frames that are not drawn, as at rest, say nothing of it. A frame may be
  // gathered more than once, as for a screenshot; it moves once.
  if (const std::int64_t frame = Clock::FrameCount(); frame != lastFrame_) {
    const bool wasMoving = moves_[0] || moves_[1];
    bool isMoving = false;
    for (int axis = 0; axis < 2; ++axis) {
      if (lastFrame_ == frame - 1 && origin[axis] != lastOrigin_[axis]) moves_[axis] = isMoving = true;
    }
    if (!isMoving) moves_ = {false, false};
    isStarting_ = isMoving && !wasMoving;
    lastFrame_ = frame;
    lastOrigin_ = origin;
  }
  if (!moves_[0] && !moves_[1]) return;
  // Along the way that it moves, its meshes are gathered where the object is, so that they stay alike from frame to
  // frame, and stand at whole window pixels. Across it, they keep the share of a pixel that they stand at, so that
  // what snaps to the window's pixels, as the lines of a text do, comes out as it does at rest.
  const Vec2 perPixel = PerPixel(Screen::Viewport());
  Vec2 space = origin;
  for (int axis = 0; axis < 2; ++axis) {
    at_[axis] = std::round(origin[axis] * perPixel[axis]) / perPixel[axis];
    if (!moves_[axis]) space[axis] = at_[axis];
  }
  presenter.Gather(*this, gathered_, space);
}

void KeptPicture::Place(DrawList& frame, const Rect& clip, int order) {
  gathered_.Finish();
  const size_t items = gathered_.Items().size();
  const Rect viewport = Screen::Viewport();
  const bool isStarting = std::exchange(isStarting_, false);
  const size_t alike = AlikeLeading(held_, gathered_, {});
  // A motion's first picture holds everything; a mesh that then changes is left out, with all drawn after it.
  if (viewport != viewport_ || (isStarting && (heldItems_ == 0 || alike < heldItems_))) {
    Hold(items, viewport);
  } else if (alike < heldItems_) {
    Hold(alike, viewport);
  }
  size_t first = 0;
  if (heldItems_ > 0) {
    const Vec2 perPixel = PerPixel(viewport);
    const Vec2 shift = (at_ - drawnAt_) * perPixel;
    const Vec2 moved{std::round(shift.x), std::round(shift.y)};
    const Vec2 low = (pixels_.min + moved - viewport.min) / perPixel,
               high = (pixels_.max + moved - viewport.min) / perPixel;
    constexpr auto kOpaque = Vertex::kOpaqueWhite, kPlain = Vertex::kNoEffect;
    // The picture's first row is its lowest.
    const Vertex corners[] = {{low, {0, 0}, kOpaque, kPlain},
                              {{high.x, low.y}, {1, 0}, kOpaque, kPlain},
                              {high, {1, 1}, kOpaque, kPlain},
                              {{low.x, high.y}, {0, 1}, kOpaque, kPlain}};
    constexpr std::uint16_t kQuad[] = {0, 1, 2, 0, 2, 3};
    frame.Add(corners, kQuad, picture_, clip, order);
    first = heldItems_;
  }
  frame.AddFrom(gathered_, first, items, at_, clip, order);
}

void KeptPicture::Hold(size_t items, const Rect& viewport) {
  held_ = gathered_;
  heldItems_ = 0;
  viewport_ = viewport;
  if (items == 0) return;
  Rect bounds = gathered_.Items()[0].shown;
  for (size_t i = 1; i < items; ++i) bounds = bounds.Union(gathered_.Items()[i].shown);
  const Rect pixels = PixelsAround({at_ + bounds.min, at_ + bounds.max}, viewport);
  // One larger than the window costs more to draw than it spares.
  if (pixels.Size().x * pixels.Size().y > viewport.Size().x * viewport.Size().y) return;
  // Drawn in a world of its own, from its lower left corner, which stands at a whole window pixel.
  const Vec2 perPixel = PerPixel(viewport), corner = (pixels.min - viewport.min) / perPixel;
  const Vec2 span = pixels.Size() / perPixel;
  DrawList drawing;
  drawing.AddFrom(gathered_, 0, items, at_ - corner, {{0, 0}, span}, 0);
  drawing.Finish();
  if (!picture_) picture_ = Texture::Drawn();
  picture_->Redraw(std::move(drawing), pixels.Size(), span);
  pixels_ = pixels;
  drawnAt_ = at_;
  heldItems_ = items;
}

}  // namespace engine

#pragma once

#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

/// Rectangles of window pixels that a frame redraws. None stands for the whole window.
using Areas = std::optional<std::vector<Rect>>;

/// Where `after` may look different from `before`, in world space: the bounds of every mesh that one of them draws and
/// the other does not draw alike at the same place in the order. A mesh whose texture is in `repainted` never looks
/// alike. None when so much differs that a full redraw is as cheap.
Areas ChangedAreas(const DrawList& before, const DrawList& after, std::span<const Texture* const> repainted);
/// The same of the first `beforeItems` meshes of `before` and the first `afterItems` of `after`, which are drawn under
/// the rest, as the screen behind a popup is.
Areas ChangedAreas(const DrawList& before, size_t beforeItems, const DrawList& after, size_t afterItems,
                   std::span<const Texture* const> repainted);

/// How many meshes at the start of `before` and `after` are drawn alike.
size_t AlikeLeading(const DrawList& before, const DrawList& after, std::span<const Texture* const> repainted);
/// How many meshes from `beforeFrom` in `before` and from `afterFrom` in `after` on are drawn alike.
size_t AlikeLeading(const DrawList& before, size_t beforeFrom, const DrawList& after, size_t afterFrom,
                    std::span<const Texture* const> repainted);

/// `areas`, in the world space of a screen of `screenSize`, in window pixels, rounded outwards with a pixel to spare
/// for smooth edges and merged into a few rectangles. None when they would cover most of the window anyway.
Areas ToPixels(const std::vector<Rect>& areas, const Rect& viewport, Vec2 screenSize);

/// How many pixels `rects` cover, counting twice where they overlap.
float AreaOf(std::span<const Rect> rects);

/// What each of the last few frames redrew, so that a buffer that shows a frame some frames back can be brought up to
/// date by redrawing only what changed since.
class DamageHistory {
 public:
  static constexpr int kFrames = 4;

  /// What to redraw into a buffer that is `age` frames old, when this frame changed `areas`. An age of zero means that
  /// the buffer's content is unknown.
  Areas Since(int age, const Areas& areas) const;
  void Push(Areas areas);
  void Clear() { frames_.clear(); }

 private:
  std::deque<Areas> frames_;
};

}  // namespace engine

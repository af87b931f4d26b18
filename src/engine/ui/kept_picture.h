#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/object.h"
#include "engine/render/draw_list.h"

namespace engine {

class Texture;

/// While its object moves, as a card of a sliding carousel does, it and all under it are drawn from one picture of
/// them, kept from frame to frame, so that a frame of the slide costs a copy of the picture rather than every layer of
/// it again. The picture holds what stayed alike since it was drawn, from the back; what changes as it moves, such as
/// an idle animation, and all drawn after it, is drawn as ever in front of the picture. A moving picture stands at
/// whole window pixels, up to half a pixel from where it would be drawn, and where it comes to rest it is drawn as
/// ever. All under it is drawn at its own place in the order, so it must hold no canvas of its own.
class KeptPicture : public Component {
 public:
  void Style(Presenter& presenter) override;
  /// What the presenter gathered, put into `frame` within `clip` at `order`.
  void Place(DrawList& frame, const Rect& clip, int order);

  /// True while its object moves from one frame to the next, and so stands at whole window pixels.
  bool IsMoving() const { return moves_[0] || moves_[1]; }
  /// How many of the meshes it gathers the picture holds; zero while there is none.
  size_t HeldItems() const { return heldItems_; }

 private:
  /// Draws the picture anew from the first `items` meshes gathered, as they stand this frame.
  void Hold(size_t items, const Rect& viewport);

  DrawList gathered_, held_;
  std::shared_ptr<Texture> picture_;
  size_t heldItems_ = 0;
  /// Where the object's space had its origin at the last frame drawn, and which way it has moved since it was last
  /// at rest.
  Vec2 lastOrigin_{0, 0};
  std::int64_t lastFrame_ = -1;
  std::array<bool, 2> moves_{false, false};
  /// True on the first frame of a motion.
  bool isStarting_ = false;
  /// Where this frame's gathered meshes stand, at whole window pixels.
  Vec2 at_{0, 0};
  /// Where the picture was drawn from: that place, its window pixels and the window's viewport.
  Vec2 drawnAt_{0, 0};
  Rect pixels_, viewport_;
};

}  // namespace engine

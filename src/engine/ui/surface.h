#pragma once

#include <functional>

#include "engine/render/damage.h"
#include "engine/render/renderer.h"

struct SDL_Window;

namespace engine {

/// How the window's frames reach the screen, and so how much of an earlier frame the buffer to be drawn still holds.
/// Only what changed is drawn where that is known, and everything where it is not.
class Surface {
 public:
  /// How many frames a surface that copies out swaps whole after the window's size last changed.
  static constexpr int kSettlingFrames = 8;
  /// The most of the window, besides what changed, that a frame copies out to save copies of its own.
  static constexpr float kOneCopysWorth = 1 / 8.f;

  enum class Kind {
    /// The driver says how many frames old each buffer is, and the frames of that many are redrawn.
    Aged,
    /// One buffer that is never swapped: what changed is copied out of it to the screen.
    CopiedOut,
    /// The frame is kept in a picture of the renderer's, which is copied whole to a buffer that holds nothing known.
    Kept,
  };

  explicit Surface(SDL_Window* window);

  Kind GetKind() const { return kind_; }
  /// True when a frame is done by the time it is shown: a copy out of the buffer reads the frame's pixels to send them
  /// to the display server, as a software rasteriser under X does, so no frame is left queued behind the next.
  bool FinishesEachFrame() const { return kind_ == Kind::CopiedOut; }
  /// Draws `list` and shows it. `changed` is what differs from the frame shown before, in window pixels; none redraws
  /// everything.
  void Show(Renderer& renderer, const DrawList& list, const Areas& changed);
  /// What the last frame redrew, in window pixels; none when it was all.
  const Areas& LastRedrawn() const { return lastRedrawn_; }
  /// The last frame shown, as the surface keeps it.
  Bitmap ReadLastFrame(Renderer& renderer);

 private:
  SDL_Window* window_;
  Kind kind_ = Kind::Kept;
  Vec2 size_{0, 0};
  DamageHistory history_;
  Areas lastRedrawn_;
  std::function<int()> bufferAge_;
  std::function<void(const Rect&)> copyOut_;
  /// Frames still to be swapped whole after the window's size changed, on a surface that copies out.
  int settlingFrames_ = 0;
};

}  // namespace engine

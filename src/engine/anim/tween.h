#pragma once

#include <functional>
#include <memory>

#include "engine/anim/ease.h"
#include "engine/core/object.h"

namespace engine {

class Graphic;
class TweenTask;

enum class LoopKind { Restart, Yoyo };

/// A value that changes over time. It starts by itself in the next frame, from the value that it finds when its
/// delay is over, and ends early with its target. It goes on while the target is inactive. A routine can
/// `co_await` it. This is a handle: letting go of it does not stop the tween.
///
///     tween::Scale(panel, 1, 0.5f).Eased(Ease::OutBack).Unscaled().OnComplete(this, [this] { Ready(); });
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  explicit Tween(std::weak_ptr<TweenTask> task) : task_(std::move(task)) {}

  /// `Ease::OutQuad` unless set.
  Tween Eased(Ease ease) const;
  Tween Delayed(float seconds) const;
  Tween Loops(int count, LoopKind kind = LoopKind::Restart) const;
  Tween Unscaled() const;
  /// Not run when the tween is killed, or once `owner` is gone.
  Tween OnComplete(Owner owner, Action action) const;

  bool IsRunning() const;
  /// Stops where it is.
  void Kill() const;
  /// Jumps to the end and runs the completion.
  void Complete() const;

  bool IsReady() const { return !IsRunning(); }
  bool Poll() const { return !IsRunning(); }

 protected:
  friend class Sequence;
  std::weak_ptr<TweenTask> task_;
};

/// Tweens one after another or side by side, as one tween. Fill it in the frame that makes it.
class Sequence : public Tween {
 public:
  explicit Sequence(Owner owner);

  /// Starts when all before it has ended.
  Sequence Append(const Tween& tween) const;
  /// Starts with the last one appended.
  Sequence Join(const Tween& tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(Action action) const;
};

namespace tween {

/// Calls `apply` with the eased progress, from 0 to 1, for as long as `target` lives.
Tween Progress(Owner target, float seconds, std::function<void(float)> apply);

/// Changes a field of `target`, or of anything that lives as long: a float, a `Vec2` or a `Color`.
template <class T>
Tween Value(Owner target, T& field, std::type_identity_t<T> to, float seconds);

/// To a place in the world.
Tween Move(Ref<Object> object, Vec2 to, float seconds);
/// To a place in the world, in `jumps` arcs that are `height` pixels high.
Tween Jump(Ref<Object> object, Vec2 to, float height, int jumps, float seconds);
/// The anchored position.
Tween Position(Ref<Object> object, Vec2 to, float seconds);
Tween PositionX(Ref<Object> object, float to, float seconds);
Tween PositionY(Ref<Object> object, float to, float seconds);
Tween Size(Ref<Object> object, Vec2 to, float seconds);
Tween Scale(Ref<Object> object, Vec2 to, float seconds);
Tween Scale(Ref<Object> object, float to, float seconds);
Tween Rotate(Ref<Object> object, float degrees, float seconds);

Tween Tint(Ref<Graphic> graphic, Color to, float seconds);
Tween Fade(Ref<Graphic> graphic, float alpha, float seconds);
Tween Fill(Ref<Graphic> graphic, float to, float seconds);
/// The object and all under it, through its `CanvasGroup`, which is added when it has none.
Tween FadeGroup(Ref<Object> object, float alpha, float seconds);

/// Kills the tweens of exactly this target: an object's do not include those of its graphic.
void Kill(const Owner& target);

}  // namespace tween
}  // namespace engine

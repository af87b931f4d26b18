/*
 * Changes values over time: a task turns elapsed time into a loop and an eased progress, and hands
 * that to a function that writes the value. The current world holds the tasks, while the handles
 * point to them weakly and change nothing once a task is gone. A sequence is a task without such a
 * function: it shows its parts at their places in its own time, and a part no longer steps by
 * itself. The helpers that make tweens all come down to `Progress`.
 */
#include "engine/anim/tween.h"

#include <optional>

#include "engine/core/guard.h"
#include "engine/core/motion.h"
#include "engine/core/timer.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A stretch of time that can be shown at any moment of it; a sequence is one that shows its parts.
class TweenTask : public Task {
 public:
  struct Part {
    float start;
    std::shared_ptr<TweenTask> tween;
  };

  TweenTask(Owner target, float seconds, std::function<void(float)> apply)
      : Task(std::move(target)), duration(seconds), apply_(std::move(apply)) {}
  ~TweenTask() override { End(); }

  float duration;
  float delay = 0;
  int loops = 1;
  LoopKind loopKind = LoopKind::Restart;
  Ease ease = Ease::OutQuad;
  Timing timing = Timing::Scaled;
  Action onComplete;
  std::vector<Part> parts;
  float lastStart = 0;
  bool isPart = false;

  // A delay of 0.5 and 3 loops of 2 make 6.5: the delay comes once, not in each loop. An endless
  // tween counts as one loop.
  float Length() const { return delay + duration * std::max(loops, 1); }

  void Add(float start, const std::shared_ptr<TweenTask>& part) {
    if (!part) return;
    part->isPart = true;
    parts.push_back({start, part});
    lastStart = start;
    // The length is read now, so a part needs its delay and loops before it is added. After a part
    // of 1 second, one of 2 starts at 1 and makes the duration 3.
    duration = std::max(duration, start + part->Length());
  }

  /// Shows the moment `time` after the start. Time only moves forward, except through `Rewind`.
  void Seek(double time) {
    time += kTimeTolerance - delay;
    // During the delay nothing is applied, so the start value is still unread. A sequence goes on
    // seeking parts that are over; `isFinished_` keeps them from completing twice.
    if (time < 0 || isFinished_ || !IsRunning()) return;
    // For 3 loops of 2 seconds, 5 falls halfway through loop 2; from 6 on it is over and shows the
    // end of that loop. A duration of 0 is over at once, before any division by it.
    const bool isOver = duration <= 0 || (loops != Tween::kForever && time >= static_cast<double>(duration) * loops);
    const int loop = isOver ? std::max(loops, 1) - 1 : static_cast<int>(time / duration);
    // A sequence that enters a new loop first brings its parts to their end, so that completions
    // due between two frames still run, and then clears them for the next pass.
    if (loop != std::exchange(loop_, loop) && !apply_) {
      SeekParts(duration);
      Rewind();
    }
    const float within = isOver ? duration : static_cast<float>(time - static_cast<double>(duration) * loop);
    const float share = isOver ? 1 : within / duration;
    // Yoyo mirrors odd loops before easing: a quarter into loop 1 is eased as 0.75.
    if (apply_) apply_(Evaluate(ease, loopKind == LoopKind::Yoyo && loop % 2 ? 1 - share : share));
    SeekParts(within);
    if (isOver) Finish();
  }

  void Finish() {
    isFinished_ = true;
    // A part stays running, as a looping sequence may rewind it. A tween of its own has stopped by
    // the time that its completion runs.
    if (!isPart) End();
    Guard(GetOwner().Get(), [&] { Call(onComplete); });
  }

  void End() {
    Stop();
    for (const Part& part : parts) part.tween->End();
  }

 private:
  void Step() override {
    if (isPart) return;
    // An endless loop behind a popup's sheet goes on there at the lower rate of dimmed motion.
    const bool isDimmed = loops == Tween::kForever && Dimmer::Hides(GetOwner().Get());
    const std::optional<float> seconds = held_.Take(DeltaTime(timing), !isDimmed || Motion::IsDimmedStep());
    if (!seconds) return Motion::Ambient();
    Seek(elapsed_ += *seconds);
    if (elapsed_ >= delay) loops == Tween::kForever ? Motion::Ambient() : Motion::Lively();
  }

  void SeekParts(float time) {
    // Parts that are not yet due get a negative time and ignore it. The tolerance makes up for
    // rounding in the subtraction.
    for (const Part& part : parts) part.tween->Seek(time - part.start + kTimeTolerance);
  }

  void Rewind() {
    for (const Part& part : parts) {
      part.tween->isFinished_ = false;
      part.tween->Rewind();
    }
  }

  std::function<void(float)> apply_;
  double elapsed_ = 0;
  /// Behind a popup's sheet, the time between dimmed steps.
  HeldTime held_;
  int loop_ = 0;
  bool isFinished_ = false;
};

namespace {

std::shared_ptr<TweenTask> Start(Owner target, float seconds, std::function<void(float)> apply) {
  const auto task = std::make_shared<TweenTask>(std::move(target), seconds, std::move(apply));
  World::Current().tweens.Add(task);
  return task;
}

template <class F>
void With(const std::weak_ptr<TweenTask>& handle, F change) {
  if (const auto task = handle.lock()) change(*task);
}

/// Reads the start value when the tween first shows itself.
template <class T, class Get, class Set>
Tween FromCurrent(Owner target, float seconds, Get get, Set set) {
  // `from` is kept with the tween, so each loop starts from the same value. In a sequence it is
  // read when the part's turn comes.
  return tween::Progress(std::move(target), seconds, [from = std::optional<T>(), get, set](float t) mutable {
    if (!from) from = get();
    set(*from, t);
  });
}

}  // namespace

Tween Tween::Eased(Ease ease) const {
  With(task_, [&](TweenTask& task) { task.ease = ease; });
  return *this;
}

Tween Tween::Delayed(float seconds) const {
  With(task_, [&](TweenTask& task) { task.delay = seconds; });
  return *this;
}

Tween Tween::Loops(int count, LoopKind kind) const {
  With(task_, [&](TweenTask& task) {
    task.loops = count;
    task.loopKind = kind;
  });
  return *this;
}

Tween Tween::Unscaled() const {
  With(task_, [](TweenTask& task) { task.timing = Timing::Unscaled; });
  return *this;
}

Tween Tween::OnComplete(Owner owner, Action action) const {
  if (action) With(task_, [&](TweenTask& task) { task.onComplete = Owned(std::move(owner), std::move(action)); });
  return *this;
}

bool Tween::IsRunning() const { return TaskHandle(task_).IsRunning(); }

void Tween::Kill() const {
  With(task_, [](TweenTask& task) { task.End(); });
}

void Tween::Complete() const {
  With(task_, [](TweenTask& task) {
    // An endless tween has no end to seek, so it becomes one loop; a second past `Length` is then
    // sure to be over.
    task.loops = std::max(task.loops, 1);
    task.Seek(task.Length() + 1);
  });
}

Sequence::Sequence(Owner owner) : Tween(Start(std::move(owner), 0, nullptr)) {}

Sequence Sequence::Append(const Tween& tween) const {
  With(task_, [&](TweenTask& task) { task.Add(task.duration, tween.task_.lock()); });
  return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
  With(task_, [&](TweenTask& task) { task.Add(task.lastStart, tween.task_.lock()); });
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  // The pause counts as the last thing appended: at 2, a pause of 0.5 sets `lastStart` to 2 and
  // the duration to 2.5, so a `Join` after it starts with the pause.
  With(task_, [&](TweenTask& task) { task.lastStart = std::exchange(task.duration, task.duration + seconds); });
  return *this;
}

Sequence Sequence::AppendCallback(Action action) const {
  With(task_, [&](TweenTask& task) {
    Append(Tween(Start(task.GetOwner(), 0, nullptr)).OnComplete(task.GetOwner(), std::move(action)));
  });
  return *this;
}

namespace tween {

Tween Progress(Owner target, float seconds, std::function<void(float)> apply) {
  return Tween(Start(std::move(target), seconds, std::move(apply)));
}

template <class T>
Tween Value(Owner target, T& field, std::type_identity_t<T> to, float seconds) {
  return FromCurrent<T>(
      std::move(target), seconds, [&field] { return field; },
      [&field, to](const T& from, float t) { field = t == 1 ? to : Lerp(from, to, t); });
}

// The template's body is only in this file, so a field of another type needs a line here to link.
template Tween Value(Owner, float&, float, float);
template Tween Value(Owner, Vec2&, Vec2, float);
template Tween Value(Owner, Color&, Color, float);

Tween Move(Ref<Object> object, Vec2 to, float seconds) { return Jump(std::move(object), to, 0, 0, seconds); }

Tween Jump(Ref<Object> object, Vec2 to, float height, int jumps, float seconds) {
  return FromCurrent<Vec2>(
      object, seconds, [object] { return object->WorldPosition(); },
      [=](Vec2 from, float t) {
        // `arc` runs from 0 towards 1 in each jump, and the parabola peaks at `height` in its
        // middle: with 2 jumps, first at t = 0.25. Without jumps it stays 0, which is how `Move`
        // gets a straight line.
        const float arc = t * jumps - std::floor(t * jumps);
        object->SetWorldPosition(Lerp(from, to, t) + Vec2(0, 4 * height * arc * (1 - arc)));
      });
}

Tween Position(Ref<Object> object, Vec2 to, float seconds) { return Value(object, object->position, to, seconds); }
Tween PositionX(Ref<Object> object, float to, float seconds) { return Value(object, object->position.x, to, seconds); }
Tween PositionY(Ref<Object> object, float to, float seconds) { return Value(object, object->position.y, to, seconds); }
Tween Size(Ref<Object> object, Vec2 to, float seconds) { return Value(object, object->size, to, seconds); }
Tween Scale(Ref<Object> object, Vec2 to, float seconds) { return Value(object, object->scale, to, seconds); }
Tween Scale(Ref<Object> object, float to, float seconds) { return Scale(std::move(object), Vec2(to), seconds); }
Tween Rotate(Ref<Object> object, float degrees, float seconds) {
  return Value(object, object->rotation, degrees, seconds);
}
Tween Tint(Ref<Graphic> graphic, Color to, float seconds) { return Value(graphic, graphic->color, to, seconds); }
Tween Fade(Ref<Graphic> graphic, float alpha, float seconds) {
  return Value(graphic, graphic->color.a, alpha, seconds);
}
Tween Fill(Ref<Graphic> graphic, float to, float seconds) { return Value(graphic, graphic->fillAmount, to, seconds); }

Tween FadeGroup(Ref<Object> object, float alpha, float seconds) {
  // The group is the target, so `Kill` finds this tween by the group and not by the object.
  const Ref<CanvasGroup> group = object->GetOrAdd<CanvasGroup>();
  return Value(group, group->color.a, alpha, seconds);
}

void Kill(const Owner& target) {
  World::Current().tweens.StopIf([&](const Task& task) { return task.GetOwner() == target; });
}

}  // namespace tween
}  // namespace engine

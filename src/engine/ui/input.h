#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {

enum class Key { Space, Backspace, Enter };

struct PointerEvent {
  Vec2 position;
  /// Since the last event of this drag.
  Vec2 delta;
  Vec2 pressPosition;
};

/// For a component that wants presses. They go to the first object with such a component, from the one that was
/// hit up through its parents.
class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  /// The press is over: released, or taken over by a drag.
  virtual void OnPointerUp(const PointerEvent&) {}
  /// Released over the object that was pressed, without a drag.
  virtual void OnPointerClick(const PointerEvent&) {}

 protected:
  ~PressHandler() = default;
};

/// For a component that wants drags and the wheel. They are routed like presses, but separately.
class DragHandler {
 public:
  /// A press that may become a drag.
  virtual void OnGrab() {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  /// Positive is away from the player.
  virtual void OnWheel(float /*notches*/) {}

 protected:
  ~DragHandler() = default;
};

/// The one pointer, a mouse or the first finger, and the few keys that the game knows. Positions are in world
/// space. The window or the driver feeds it; what is fed takes effect in the next frame.
class Input {
 public:
  static Vec2 Position();
  static bool IsHeld();
  static bool WasPressed();
  static bool WasReleased();
  static bool WasPressed(Key key);
  /// What was typed since the last frame, in UTF-8.
  static const std::string& Typed();

  static void Press(Vec2 position);
  static void Move(Vec2 position);
  static void Release();
  /// A release that clicks nothing.
  static void Cancel();
  static void Wheel(float notches);
  static void Press(Key key);
  static void Type(const std::string& text);
};

}  // namespace engine

/*
 * Queues the pointer and key events fed through Input and acts on them when the world raises its
 * input signal. RunFrame takes events off the front of the queue, and Handle turns them into
 * presses, drags, clicks and wheel turns for the nearest handlers at or above the object that was
 * hit. The polling getters read the flags, keys and text that the latest RunFrame left behind. All
 * of it shares one Router, kept as state of the current World.
 */
#include "engine/ui/input.h"

#include <bitset>
#include <deque>

#include "engine/core/motion.h"
#include "engine/core/world.h"
#include "engine/ui/presenter.h"

namespace engine {
namespace {

/// A finger never rests quite still, so a press becomes a drag only beyond this distance.
constexpr float kDragThreshold = 16;

// Components that are not running are passed over, so a press can go on to a parent's handler;
// null when the climb ends without one.
template <class Handler>
Ref<Object> HandlerAbove(Ref<Object> object) {
  for (; object; object = object->Parent()) {
    for (const auto& component : object->Components()) {
      if (component->IsRunning() && dynamic_cast<Handler*>(component.get())) return object;
    }
  }
  return nullptr;
}

// Every running Handler on the object gets the call, and a null object gets none. The loop indexes
// and asks for the size anew each time because a handler may change the component list, which
// would invalidate iterators.
template <class Handler, class... Params, class... Args>
void Deliver(const Ref<Object>& object, void (Handler::*method)(Params...), const Args&... args) {
  for (size_t i = 0; object && i < object->Components().size(); ++i) {
    Component* component = object->Components()[i].get();
    auto* handler = dynamic_cast<Handler*>(component);
    if (handler && component->IsRunning()) Guard(component, [&] { (handler->*method)(args...); });
  }
}

class Router : public Tracked {
 public:
  struct Event {
    enum Kind { Press, Move, Release, Cancel, Wheel, KeyPress, Type } kind;
    Vec2 position{0, 0};
    float notches = 0;
    Key key = Key::Space;
    std::string text;
  };

  Router() { World::Current().onInput.Connect(this, &Router::RunFrame); }

  std::deque<Event> queue;
  PointerEvent pointer{};
  bool isHeld = false, wasPressed = false, wasReleased = false;
  // One bit for each Key, indexed by the enum's value; a further key needs a wider set.
  std::bitset<3> keys;
  std::string typed;

 private:
  // With Move, Press, Move and Release queued, one frame handles the first two and the next frame
  // the rest, so a quick tap still shows as pressed and then as released.
  void RunFrame() {
    wasPressed = wasReleased = false;
    keys.reset();
    typed.clear();
    // At most one press, release or key a frame, so that those who poll miss none however quick the player is.
    while (!queue.empty() && !wasPressed && !wasReleased && keys.none()) {
      Handle(queue.front());
      queue.pop_front();
    }
  }

  void Handle(const Event& event) {
    switch (event.kind) {
      case Event::Press: return Press(event.position);
      case Event::Move: return Move(event.position);
      case Event::Release: return Release(true);
      case Event::Cancel: return Release(false);
      case Event::Wheel:
        if (!isHeld) Deliver(HandlerAbove<DragHandler>(Hit()), &DragHandler::OnWheel, event.notches);
        return;
      case Event::KeyPress: keys.set(static_cast<size_t>(event.key)); return;
      case Event::Type: typed += event.text; return;
    }
  }

  Ref<Object> Hit() const { return Presenter::HitTest(pointer.position); }

  void Press(Vec2 position) {
    // A second press while the pointer is held counts as a move, so the objects chosen by the
    // first one stay in charge until the release.
    if (isHeld) return Move(position);
    pointer = {position, {0, 0}, position};
    isHeld = wasPressed = true;
    const Ref<Object> hit = Hit();
    pressed_ = HandlerAbove<PressHandler>(hit);
    grabbed_ = HandlerAbove<DragHandler>(hit);
    Deliver(pressed_, &PressHandler::OnPointerDown, pointer);
    Deliver(grabbed_, &DragHandler::OnGrab);
  }

  void Move(Vec2 position) {
    if (position == pointer.position) return;
    pointer.delta = position - std::exchange(pointer.position, position);
    if (!grabbed_) return;
    if (!isDragging_) {
      // Pressed at x = 0 and moved to 10, then 20: the first move returns here, the second begins
      // the drag. Its delta is 10, the last step only; pressPosition still gives the whole way.
      if (Distance(position, pointer.pressPosition) < kDragThreshold) return;
      isDragging_ = true;
      // Emptying pressed_ is what keeps the later release from clicking.
      Deliver(std::exchange(pressed_, nullptr), &PressHandler::OnPointerUp, pointer);
      Deliver(grabbed_, &DragHandler::OnBeginDrag, pointer);
    }
    Deliver(grabbed_, &DragHandler::OnDrag, pointer);
  }

  void Release(bool mayClick) {
    if (!std::exchange(isHeld, false)) return;
    wasReleased = true;
    const Ref<Object> pressed = std::exchange(pressed_, nullptr), grabbed = std::exchange(grabbed_, nullptr);
    Deliver(pressed, &PressHandler::OnPointerUp, pointer);
    // Hit again after OnPointerUp, so whatever that handler moved or hid counts. The release must
    // lead to the same handler object, not to the same child that was hit.
    if (mayClick && pressed && HandlerAbove<PressHandler>(Hit()) == pressed) {
      Deliver(pressed, &PressHandler::OnPointerClick, pointer);
    }
    // A cancelled drag is ended too.
    if (std::exchange(isDragging_, false)) Deliver(grabbed, &DragHandler::OnEndDrag, pointer);
  }

  Ref<Object> pressed_, grabbed_;
  bool isDragging_ = false;
};

using Event = Router::Event;

Router& TheRouter() { return World::Current().State<Router>(); }

}  // namespace

Vec2 Input::Position() { return TheRouter().pointer.position; }
bool Input::IsHeld() { return TheRouter().isHeld; }
bool Input::WasPressed() { return TheRouter().wasPressed; }
bool Input::WasReleased() { return TheRouter().wasReleased; }
bool Input::WasPressed(Key key) { return TheRouter().keys.test(static_cast<size_t>(key)); }
const std::string& Input::Typed() { return TheRouter().typed; }

void Input::Press(Vec2 position) {
  Motion::Touched();
  TheRouter().queue.push_back({Event::Press, position});
}
void Input::Move(Vec2 position) {
  Motion::Touched();
  TheRouter().queue.push_back({Event::Move, position});
}
void Input::Release() {
  Motion::Touched();
  TheRouter().queue.push_back({Event::Release});
}
void Input::Cancel() {
  Motion::Touched();
  TheRouter().queue.push_back({Event::Cancel});
}
void Input::Wheel(float notches) {
  Motion::Touched();
  TheRouter().queue.push_back({.kind = Event::Wheel, .notches = notches});
}
void Input::Press(Key key) {
  Motion::Touched();
  TheRouter().queue.push_back({.kind = Event::KeyPress, .key = key});
}
void Input::Type(const std::string& text) {
  Motion::Touched();
  TheRouter().queue.push_back({.kind = Event::Type, .text = text});
}

}  // namespace engine

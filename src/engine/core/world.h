#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"

namespace engine {

/// The object tree and the order of a frame. Whoever runs the game makes one; there is one at a time.
///
/// A frame: posted work, `Start`, input, fixed steps, `Update`, timers, routines, tweens, `LateUpdate`, the
/// routines that wait for the end of the frame, destruction, and the change of scene.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();

  /// Runs a frame that is `seconds` long.
  void Step(float seconds);

  /// Tells every running component that the game lost or regained the screen, or is about to end.
  void SetFocus(bool hasFocus);
  void SetPaused(bool isPaused);
  void Quit();

  /// The virtual screen; above the scene and the survivors.
  Object& Root() { return *root_; }
  Object& Survivors() { return *survivors_; }
  /// Keeps the dormant objects.
  Object& Shelf() { return *shelf_; }

  /// This world's one `T`, made on first use: where a static facade keeps what must end with the world.
  template <class T>
  T& State() {
    std::shared_ptr<void>& state = states_[typeid(T)];
    if (!state) state = std::make_shared<T>();
    return *static_cast<T*>(state.get());
  }

  /// Where the pointer and the keys are delivered.
  Signal<> onInput;

  // For the engine's own parts.
  TaskList timers, routines, tweens;
  std::vector<std::shared_ptr<Task>> endOfFrame;
  void MarkTreeChanged() { hasTreeChanged_ = true; }
  void DestroyAtEndOfFrame(Object& object) { doomed_.emplace_back(object); }
  void DestroyPending();

 private:
  void ListRunning();
  void ListRunningUnder(const Object& object);
  void StartNew();
  template <class F>
  void Send(F handler);
  void SendLateUpdate();

  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
  std::unique_ptr<Object> root_, shelf_;
  Object* survivors_;
  std::vector<Ref<Object>> doomed_;
  std::vector<Component*> running_, runningChildrenFirst_;
  bool hasTreeChanged_ = true;
  float fixedTimeOwed_ = 0;
};

}  // namespace engine

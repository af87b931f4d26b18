#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Object;
class Presenter;

/// A piece of behaviour or looks on an `Object`. Its handlers run only while it is enabled and its object is
/// active; an exception that leaves one is logged and the frame goes on. Cloning uses the copy constructor.
class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component& other) : Tracked(other), isEnabled_(other.isEnabled_) {}
  Component& operator=(const Component&) = delete;

  /// The object that carries this component. Not yet known in the constructor.
  Object& Node() const { return *node_; }

  bool IsEnabled() const { return isEnabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and on an active object.
  bool IsRunning() const { return isRunning_; }

  /// Starts a routine that this component owns.
  TaskHandle StartRoutine(Routine routine) { return engine::StartRoutine(this, std::move(routine)); }

  /// Once, when the object first becomes active, even if the component is disabled. All that become active
  /// together wake before any of them is enabled.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// Once, before the first `Update`.
  virtual void Start() {}
  /// Every `kFixedStep` seconds of game time.
  virtual void FixedUpdate() {}
  virtual void Update() {}
  /// After routines and tweens, children before their parents: where layouts arrange things.
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  /// Only for a component that woke.
  virtual void OnDestroy() {}

  virtual void OnApplicationPause(bool /*isPaused*/) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationQuit() {}

  /// Changes how the object and all under it are shown, before any of its components draws.
  virtual void Style(Presenter&) {}
  virtual void Draw(Presenter&) {}

 private:
  friend class Object;
  friend class World;
  using Copier = std::unique_ptr<Component> (*)(const Component&);

  void Wake();
  void UpdateRunning();

  Object* node_ = nullptr;
  Copier copier_ = nullptr;
  bool isEnabled_ = true;
  bool isAwake_ = false;
  bool isRunning_ = false;
  bool hasStarted_ = false;
};

constexpr float kFixedStep = 0.02f;

}  // namespace engine

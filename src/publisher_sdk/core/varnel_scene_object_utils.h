#pragma once

#include <exception>
#include <typeindex>

#include "engine/core/object.h"
#include "publisher_sdk/core/types.h"

namespace publisher_sdk {

/// The SDK's door to the main thread: a component on the surviving object "Varnel". It runs one request a frame, and
/// turns the loss and return of the screen, and the quit, into the stop and continue hooks.
/// `Instance` is for the main thread; the other static operations are safe on any.
class VarnelSceneObjectUtils : public engine::Component {
 public:
  using ErrorCallBack = std::function<void(std::exception_ptr)>;

  /// Made on first use.
  static engine::Ref<VarnelSceneObjectUtils> Instance();
  /// From the object's wake until the quit.
  static bool ApplicationRunning();

  /// Queues `action` for the main thread. Its failure goes to `onFail`, and is lost without one.
  static void Trigger(Action action, ErrorCallBack onFail = {});
  /// Queues the start of a routine on the SDK's object.
  static void TriggerRoutine(engine::Routine (*routine)());
  /// Queues the adding of a component to the SDK's object, unless it has one.
  /// Nothing calls `TriggerAddComponent` or `GameStop` yet.
  template <class T>
  static void TriggerAddComponent() {
    Trigger([] { Instance()->Node().GetOrAdd<T>(); });
  }

  /// Hooks run on the main thread, lowest priority first. An `owner` class gets one of each kind; more are ignored.
  static void OnGameStop(std::type_index owner, int priority, Action gameStopAction);
  static void OnGameContinue(std::type_index owner, int priority, Action gameContinueAction);

  /// The stop hooks have run, and the continue hooks have not since.
  bool GameStop() const { return gameStop_; }

  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override { SetPlaying(hasFocus); }
  void OnApplicationPause(bool isPaused) override { SetPlaying(!isPaused); }
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void SetPlaying(bool isPlaying);
  void Stop(std::string_view message);

  bool gameStop_ = false;
};

}  // namespace publisher_sdk

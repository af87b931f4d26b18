#pragma once

#include <deque>
#include <mutex>

#include "app/prelude.h"
#include "engine/core/jobs.h"

namespace pelmora {

/// Runs work on a thread of its own while a routine waits for it, and takes work back to the main thread.
class SubThreadController : public Component {
 public:
  /// Start-up hook: makes the one surviving instance.
  static void Init();

  /// From any thread; the actions run in order, in the next frame.
  /// Nothing in the game calls it yet.
  static void RunOnMainThread(Action action);
  /// Letting go of the worker waits for the action to end.
  [[nodiscard]] static Worker RunOnSubThread(Action action);
  /// Ends when `action` has, whether or not it failed. It may outlive the routine's owner: capture by value.
  static Routine RunOnSubThreadCoroutine(Action action);

 private:
  void Update() override;

  static inline Ref<SubThreadController> _singleton;
  static inline std::mutex queueMutex_;
  static inline std::deque<Action> _catchupQueue;
};

}  // namespace pelmora

#pragma once

#include <stop_token>

#include "publisher_sdk/core/action_warp.h"

namespace publisher_sdk {

/// How often the SDK's parts send on what they have gathered.
constexpr std::chrono::seconds kFlushPeriod{5};

/// The SDK's worker: a queue whose due actions each get a thread, once a second. They block on the network for
/// seconds, which is why they stay out of the engine's small pool. Safe on any thread.
class VarnelThreadUtils {
 public:
  static std::shared_ptr<OneTimeAction> Execute(Action action);
  static std::shared_ptr<DelayAction> Execute(Action action, TimeSpan delay);
  static std::shared_ptr<OneTimeAction> MainThread(Action action);
  /// Nothing calls it yet.
  static std::shared_ptr<DelayAction> MainThread(Action action, TimeSpan delay);
  /// Runs the action every `timeSpan`. Functions cannot be compared, so `name` stands for it: scheduling a name again
  /// only changes its period.
  static std::shared_ptr<ScheduleAction> Schedule(const std::string& name, Action action, TimeSpan timeSpan);

  /// What the quit does before it cancels a thread's sleeps and requests and waits for its end.
  enum class AtQuit { CancelAtOnce, WaitAMoment };
  /// Runs `action` now, outside the queue.
  static void StartThread(Action action, AtQuit atQuit = AtQuit::CancelAtOnce);

  /// For the SDK's threads. False when the quit cut it short.
  static bool Sleep(TimeSpan span);
  /// Tells the SDK's threads to give up what they wait for.
  static std::stop_token QuitToken();

 private:
  friend class ScheduleAction;
  friend class VarnelSceneObjectUtils;
  static void Enqueue(std::shared_ptr<ActionWarp> action);
  /// Main thread. Returns when every thread has ended, which takes little more than the moment.
  static void EndThreads();
};

}  // namespace publisher_sdk

#include "app/sub_thread_controller.h"

#include "engine/core/scenes.h"

namespace pelmora {

void SubThreadController::Init() {
  if (!_singleton) _singleton = Scenes::Survivors()->AddChild("SubThreadController")->Add<SubThreadController>();
}

void SubThreadController::RunOnMainThread(Action action) {
  const std::scoped_lock lock(queueMutex_);
  _catchupQueue.push_back(std::move(action));
}

void SubThreadController::Update() {
  std::unique_lock lock(queueMutex_);
  if (_catchupQueue.empty()) return;
  const std::deque<Action> due = std::exchange(_catchupQueue, {});
  lock.unlock();
  for (const Action& action : due) Guard(this, [&] { Call(action); });
}

Worker SubThreadController::RunOnSubThread(Action action) {
  return Worker([action = std::move(action)](std::stop_token) { Call(action); });
}

Routine SubThreadController::RunOnSubThreadCoroutine(Action action) {
  std::atomic<bool> isComplete = false;
  // Declared after the flag, so that a routine that is stopped early joins the thread while the flag still exists.
  const Worker worker = RunOnSubThread([&] {
    Guard(nullptr, [&] { Call(action); });
    isComplete = true;
  });
  while (!isComplete) co_await NextFrame();
}

}  // namespace pelmora

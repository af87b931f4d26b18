#include "publisher_sdk/core/varnel_scene_object_utils.h"

#include <atomic>
#include <map>
#include <set>

#include "engine/core/scenes.h"
#include "engine/core/world.h"
#include "publisher_sdk/core/limit_queue.h"
#include "publisher_sdk/core/run_state.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/core/varnel_thread_utils.h"

namespace publisher_sdk {
namespace {

using engine::Ref;
using engine::Scenes;

constexpr char kObjectName[] = "Varnel";

struct ActionRequest {
  Action mainAction;
  VarnelSceneObjectUtils::ErrorCallBack errorCallBack;
};

class Hooks {
 public:
  void Add(std::type_index owner, int priority, Action action) {
    const std::scoped_lock lock(mutex_);
    if (assigned_.insert(owner).second) actions_.emplace(priority, std::move(action));
  }

  /// Runs a copy, because a hook or a worker may register another meanwhile.
  void Run() {
    std::unique_lock lock(mutex_);
    const auto actions = actions_;
    lock.unlock();
    for (const auto& [priority, action] : actions) VarnelLogUtils::Guard(action);
  }

 private:
  std::mutex mutex_;
  std::set<std::type_index> assigned_;
  std::multimap<int, Action> actions_;
};

struct Shared {
  Ref<VarnelSceneObjectUtils> instance;
  std::atomic<bool> applicationRunning = false;
  LimitQueue<ActionRequest> waitingAction;
  Hooks gameStop, gameContinue;
};

Shared& TheShared() { return RunState<Shared>(); }

/// Kept by the world, which lets go of it after its last object.
struct RunEnder {
  ~RunEnder() { EndRun(); }
};

}  // namespace

Ref<VarnelSceneObjectUtils> VarnelSceneObjectUtils::Instance() {
  if (const auto& instance = TheShared().instance) return instance;
  Ref<engine::Object> object = engine::World::Current().Root().Find(kObjectName);
  if (!object) object = Scenes::Survivors()->AddChild(kObjectName);
  const auto component = object->GetOrAdd<VarnelSceneObjectUtils>();
  component->SetEnabled(true);
  return TheShared().instance = component;
}

bool VarnelSceneObjectUtils::ApplicationRunning() { return TheShared().applicationRunning; }

void VarnelSceneObjectUtils::Trigger(Action action, ErrorCallBack onFail) {
  TheShared().waitingAction.Enqueue({std::move(action), std::move(onFail)});
}

void VarnelSceneObjectUtils::TriggerRoutine(engine::Routine (*routine)()) {
  Trigger([routine] { Instance()->StartRoutine(routine()); });
}

void VarnelSceneObjectUtils::OnGameStop(std::type_index owner, int priority, Action gameStopAction) {
  TheShared().gameStop.Add(owner, priority, std::move(gameStopAction));
}

void VarnelSceneObjectUtils::OnGameContinue(std::type_index owner, int priority, Action gameContinueAction) {
  TheShared().gameContinue.Add(owner, priority, std::move(gameContinueAction));
}

void VarnelSceneObjectUtils::Awake() {
  Shared& shared = TheShared();
  if (shared.instance && shared.instance.Get() != this) {
    SetEnabled(false);
    if (&shared.instance->Node() != &Node()) Node().Destroy();
    return;
  }
  shared.instance = this;
  shared.applicationRunning = true;
  if (Node().Parent() != Scenes::Survivors()) Scenes::KeepAcrossScenes(Node());
  engine::World::Current().State<RunEnder>();
}

void VarnelSceneObjectUtils::Update() {
  const std::optional<ActionRequest> request = TheShared().waitingAction.Dequeue();
  if (!request) return;
  try {
    request->mainAction();
  } catch (...) {
    VarnelLogUtils::Guard([&] { engine::Call(request->errorCallBack, std::current_exception()); });
  }
}

void VarnelSceneObjectUtils::SetPlaying(bool isPlaying) {
  if (!ApplicationRunning()) return;
  if (!isPlaying) return Stop("On Game Stop");
  if (!std::exchange(gameStop_, false)) return;
  VarnelLogUtils::Info("On Game Continue", kCoreColor);
  TheShared().gameContinue.Run();
}

void VarnelSceneObjectUtils::Stop(std::string_view message) {
  if (std::exchange(gameStop_, true)) return;
  VarnelLogUtils::Info(message, kCoreColor);
  TheShared().gameStop.Run();
}

void VarnelSceneObjectUtils::OnApplicationQuit() {
  TheShared().applicationRunning = false;
  Stop("On Game Quit");
  VarnelThreadUtils::EndThreads();
}

void VarnelSceneObjectUtils::OnDestroy() {
  if (TheShared().instance.Get() != this) return;
  TheShared().applicationRunning = false;
  VarnelThreadUtils::EndThreads();
}

}  // namespace publisher_sdk

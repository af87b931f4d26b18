#include "publisher_sdk/core/varnel_main.h"

#include <atomic>
#include <map>

#include "engine/core/type_name.h"
#include "publisher_sdk/abtesting/real_config.h"
#include "publisher_sdk/core/run_state.h"
#include "publisher_sdk/core/varnel_data.h"
#include "publisher_sdk/core/varnel_info_utils.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/core/varnel_scene_object_utils.h"
#include "publisher_sdk/core/varnel_thread_utils.h"
#include "publisher_sdk/counters/play_time_counter.h"
#include "publisher_sdk/counters/retention_counter.h"
#include "publisher_sdk/logs/dwh_log.h"
#include "publisher_sdk/logs/varnel_message_init.h"

namespace publisher_sdk {
namespace {

constexpr std::chrono::milliseconds kMainThreadPoll{100};

struct StartUp {
  std::map<int, std::vector<IVarnelInit*>> priorityToInstances;
  std::atomic<bool> isStarted = false, isComplete = false;
};

/// Those of one priority start in this order.
std::vector<IVarnelInit*> Participants() {
  return {&RunState<VarnelData>(),      &RunState<VarnelInfoUtils>(),  &RunState<RealConfig>(),
          &RunState<PlayTimeCounter>(), &RunState<RetentionCounter>(), &RunState<VarnelMessageInit>(),
          &RunState<DWHLog>()};
}

void Start(IVarnelInit& participant) {
  const auto init = [&participant] {
    VarnelLogUtils::Guard([&] {
      participant.Init();
      VarnelLogUtils::Info(engine::TypeName(typeid(participant)) + " init complete", kCoreColor);
    });
  };
  if (!participant.InitInMainThread()) return init();
  const auto request = VarnelThreadUtils::MainThread(init);
  while (!request->IsDone() && VarnelThreadUtils::Sleep(kMainThreadPoll)) continue;
}

}  // namespace

void VarnelMain::Init(const AppInfo& app) {
  StartUp& startUp = RunState<StartUp>();
  if (startUp.isStarted) return;
  VarnelLogUtils::Info("Sdk Initialize Started", kCoreColor);
  VarnelSceneObjectUtils::Instance();
  VarnelInfoUtils::SetApp(app);
  for (IVarnelInit* participant : Participants()) {
    startUp.priorityToInstances[participant->GetPriority()].push_back(participant);
  }
  VarnelLogUtils::Info("Varnel Main start initializing", kCoreColor);
  VarnelThreadUtils::Execute(RunInitSequence);
  startUp.isStarted = true;
}

bool VarnelMain::InitStarted() { return RunState<StartUp>().isStarted; }
bool VarnelMain::InitComplete() { return RunState<StartUp>().isComplete; }

void VarnelMain::RunInitSequence() {
  StartUp& startUp = RunState<StartUp>();
  for (const auto& [priority, participants] : startUp.priorityToInstances) {
    for (IVarnelInit* participant : participants) {
      if (!VarnelSceneObjectUtils::ApplicationRunning()) return;
      Start(*participant);
    }
  }
  VarnelLogUtils::Info("Initialize complete", kCoreColor);
  startUp.isComplete = true;
}

}  // namespace publisher_sdk

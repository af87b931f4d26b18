#include "publisher_sdk/core/varnel_thread_utils.h"

#include <condition_variable>
#include <list>
#include <map>

#include "engine/core/clock.h"
#include "engine/core/jobs.h"
#include "publisher_sdk/core/limit_queue.h"
#include "publisher_sdk/core/run_state.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/core/varnel_scene_object_utils.h"

namespace publisher_sdk {
namespace {

using AtQuit = VarnelThreadUtils::AtQuit;

constexpr float kTickSeconds = 1;

/// Enough for one post over a working connection, and well inside the 2 s that quitting may take. It is wall time,
/// since no frame moves a virtual clock while the main thread waits.
constexpr std::chrono::milliseconds kQuitMoment{750};

class Threads {
 public:
  void Start(Action action, AtQuit atQuit) {
    const std::scoped_lock lock(mutex_);
    threads_.remove_if([](const Thread& thread) { return thread.hasEnded; });
    Thread& thread = threads_.emplace_back(Thread{atQuit});
    thread.worker = engine::Worker([this, &thread, action = std::move(action)](std::stop_token) {
      VarnelLogUtils::Guard(action);
      const std::scoped_lock endLock(mutex_);
      thread.hasEnded = true;
      ended_.notify_all();
    });
  }

  void End() {
    std::unique_lock lock(mutex_);
    ended_.wait_for(lock, kQuitMoment, [this] { return HaveEnded(AtQuit::WaitAMoment); });
    lock.unlock();
    quit_.request_stop();
    lock.lock();
    ended_.wait(lock, [this] { return HaveEnded(AtQuit::WaitAMoment) && HaveEnded(AtQuit::CancelAtOnce); });
    threads_.clear();
  }

  std::stop_token QuitToken() const { return quit_.get_token(); }

 private:
  struct Thread {
    AtQuit atQuit;
    bool hasEnded = false;
    engine::Worker worker;
  };

  bool HaveEnded(AtQuit kind) const {
    return std::ranges::all_of(threads_,
                               [&](const Thread& thread) { return thread.hasEnded || thread.atQuit != kind; });
  }

  std::stop_source quit_;
  std::mutex mutex_;
  std::condition_variable ended_;
  std::list<Thread> threads_;
};

engine::Routine CheckAndExecute();

struct WorkQueue {
  WorkQueue() { VarnelSceneObjectUtils::TriggerRoutine(CheckAndExecute); }

  LimitQueue<std::shared_ptr<ActionWarp>> actionQueue;
  std::mutex scheduleMutex;
  std::map<std::string, std::shared_ptr<ScheduleAction>> scheduleMap;
};

void DispatchDueActions() {
  auto& queue = RunState<WorkQueue>().actionQueue;
  for (const auto& action : queue.DequeueAll()) {
    if (!action->CanInvoke()) {
      queue.Enqueue(action);
      continue;
    }
    VarnelThreadUtils::StartThread([action] {
      action->Invoke();
      action->OnFinish();
    });
  }
}

engine::Routine CheckAndExecute() {
  while (VarnelSceneObjectUtils::ApplicationRunning()) {
    DispatchDueActions();
    co_await engine::RealSeconds(kTickSeconds);
  }
}

}  // namespace

std::shared_ptr<OneTimeAction> VarnelThreadUtils::Execute(Action action) {
  const auto queued = std::make_shared<OneTimeAction>(std::move(action));
  Enqueue(queued);
  return queued;
}

std::shared_ptr<DelayAction> VarnelThreadUtils::Execute(Action action, TimeSpan delay) {
  const auto queued = std::make_shared<DelayAction>(std::move(action), delay);
  Enqueue(queued);
  return queued;
}

std::shared_ptr<OneTimeAction> VarnelThreadUtils::MainThread(Action action) {
  const auto request = std::make_shared<OneTimeAction>(std::move(action));
  VarnelSceneObjectUtils::Trigger([request] { request->Invoke(); });
  return request;
}

std::shared_ptr<DelayAction> VarnelThreadUtils::MainThread(Action action, TimeSpan delay) {
  return Execute([action = std::move(action)] { MainThread(action); }, delay);
}

std::shared_ptr<ScheduleAction> VarnelThreadUtils::Schedule(const std::string& name, Action action, TimeSpan timeSpan) {
  WorkQueue& work = RunState<WorkQueue>();
  const std::scoped_lock lock(work.scheduleMutex);
  std::shared_ptr<ScheduleAction>& schedule = work.scheduleMap[name];
  if (schedule) {
    schedule->SetPeriod(timeSpan);
  } else {
    schedule = std::make_shared<ScheduleAction>(std::move(action), timeSpan);
    work.actionQueue.Enqueue(schedule);
  }
  return schedule;
}

void VarnelThreadUtils::StartThread(Action action, AtQuit atQuit) {
  RunState<Threads>().Start(std::move(action), atQuit);
}

bool VarnelThreadUtils::Sleep(TimeSpan span) {
  return engine::Clock::Sleep(std::chrono::duration<double>(span).count(), QuitToken());
}

std::stop_token VarnelThreadUtils::QuitToken() { return RunState<Threads>().QuitToken(); }

void VarnelThreadUtils::Enqueue(std::shared_ptr<ActionWarp> action) {
  RunState<WorkQueue>().actionQueue.Enqueue(std::move(action));
}

void VarnelThreadUtils::EndThreads() { RunState<Threads>().End(); }

}  // namespace publisher_sdk

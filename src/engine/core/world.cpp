#include "engine/core/world.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/guard.h"
#include "engine/core/jobs.h"
#include "engine/core/scenes.h"
#include "engine/core/screen.h"

namespace engine {
namespace {

World* current = nullptr;

}  // namespace

World::World() : root_(new Object), shelf_(new Object) {
  if (current) throw std::logic_error("there is a world already");
  current = this;
  for (Object* top : {root_.get(), shelf_.get()}) top->pivot = anchor::kBottomLeft;
  root_->isActive_ = true;
  shelf_->isActiveSelf_ = false;
  survivors_ = root_->AddChild("Survivors").Get();
  survivors_->Stretch();
  Screen::Resize(Screen::kReference);
}

World::~World() {
  // The scene goes before the survivors that it leans on, and those in the reverse order of their making.
  for (Object* parent : {root_.get(), survivors_}) {
    for (int i = parent->ChildCount() - 1; i >= 0; --i) {
      if (parent->Child(i).Get() != survivors_) parent->Child(i)->Destroy();
    }
    DestroyPending();
  }
  Jobs::Finish();
  MainThread::DropPosted();
  endOfFrame.clear();
  for (TaskList* tasks : {&timers, &routines, &tweens}) tasks->Clear();
  root_.reset();
  shelf_.reset();
  states_.clear();
  current = nullptr;
}

World& World::Current() {
  if (!current) throw std::logic_error("there is no world");
  return *current;
}

void World::Step(float seconds) {
  Clock::Advance(seconds);
  MainThread::RunPosted();
  StartNew();
  onInput.Emit();
  for (fixedTimeOwed_ += Clock::DeltaTime(); fixedTimeOwed_ >= kFixedStep; fixedTimeOwed_ -= kFixedStep) {
    Send([](Component& component) { component.FixedUpdate(); });
  }
  Send([](Component& component) { component.Update(); });
  timers.Step();
  routines.Step();
  tweens.Step();
  SendLateUpdate();
  ResumeRoutinesAtEndOfFrame();
  DestroyPending();
  Scenes::RunPendingLoad();
  // What was made this late must be started and laid out before it is first drawn.
  if (hasTreeChanged_) SendLateUpdate();
}

void World::SetFocus(bool hasFocus) {
  Send([&](Component& component) { component.OnApplicationFocus(hasFocus); });
}

void World::SetPaused(bool isPaused) {
  Send([&](Component& component) { component.OnApplicationPause(isPaused); });
}

void World::Quit() {
  Send([](Component& component) { component.OnApplicationQuit(); });
}

template <class F>
void World::Send(F handler) {
  StartNew();
  for (Component* component : running_) {
    if (component->isRunning_) Guard(component, [&] { handler(*component); });
  }
}

void World::SendLateUpdate() {
  StartNew();
  for (Component* component : runningChildrenFirst_) {
    if (component->isRunning_) Guard(component, [&] { component->LateUpdate(); });
  }
}

void World::StartNew() {
  while (hasTreeChanged_) {
    ListRunning();
    for (Component* component : running_) {
      if (!component->isRunning_ || std::exchange(component->hasStarted_, true)) continue;
      Guard(component, [&] { component->Start(); });
    }
  }
}

void World::ListRunning() {
  hasTreeChanged_ = false;
  running_.clear();
  runningChildrenFirst_.clear();
  ListRunningUnder(*root_);
}

void World::ListRunningUnder(const Object& object) {
  if (!object.IsActive()) return;
  const auto list = [&](std::vector<Component*>& into) {
    for (const auto& component : object.components_) {
      if (component->isRunning_) into.push_back(component.get());
    }
  };
  list(running_);
  for (const auto& child : object.children_) ListRunningUnder(*child);
  list(runningChildrenFirst_);
}

void World::DestroyPending() {
  while (!doomed_.empty()) {
    for (const Ref<Object>& object : std::exchange(doomed_, {})) {
      if (!object) continue;
      object->SetActive(false);
      object->NotifyDestroyed();
      object->Detach();
    }
  }
}

}  // namespace engine

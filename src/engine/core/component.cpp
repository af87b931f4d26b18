/*
 * Derives whether a component runs from its three conditions and calls the matching handler when
 * the answer changes.
 */
#include "engine/core/component.h"

#include "engine/core/guard.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  isEnabled_ = enabled;
  UpdateRunning();
}

void Component::Wake() {
  if (isAwake_ || !node_->IsActive()) return;
  // Set first, so that `Awake` cannot be entered twice.
  isAwake_ = true;
  Guard(this, [&] { Awake(); });
}

void Component::UpdateRunning() {
  const bool shouldRun = isAwake_ && isEnabled_ && node_->IsActive();
  if (shouldRun == isRunning_) return;
  // Set before the handler, so `IsRunning` is already true inside `OnEnable`, where an
  // `AudioSource` may start to play.
  isRunning_ = shouldRun;
  World::Current().MarkTreeChanged();
  Guard(this, [&] { shouldRun ? OnEnable() : OnDisable(); });
}

}  // namespace engine

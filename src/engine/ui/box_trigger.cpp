/*
 * Keeps the enabled boxes of a world in one list. At each fixed step a box tests all the others,
 * and the difference from its previous overlaps decides which signals it emits, exits before
 * enters.
 */
#include "engine/ui/box_trigger.h"

#include "engine/core/world.h"

namespace engine {
namespace {

struct Triggers {
  std::vector<Ref<BoxTrigger>> enabled;
};

std::vector<Ref<BoxTrigger>>& Enabled() { return World::Current().State<Triggers>().enabled; }

}  // namespace

Rect BoxTrigger::WorldBox() const { return Node().ToWorld().Bounds(Rect::Around(Node().LocalRect().Center(), size)); }

void BoxTrigger::OnEnable() { Enabled().emplace_back(this); }

void BoxTrigger::OnDisable() {
  // The box emits no exits of its own here. Those it touched miss it in the list at their next
  // step and emit theirs.
  std::erase(Enabled(), Ref<BoxTrigger>(this));
  touching_.clear();
}

void BoxTrigger::FixedUpdate() {
  const Rect box = WorldBox();
  std::vector<Ref<BoxTrigger>> now;
  for (const Ref<BoxTrigger>& other : Enabled()) {
    if (other.Get() != this && other->WorldBox().Overlaps(box)) now.push_back(other);
  }
  const std::vector<Ref<BoxTrigger>> before = std::exchange(touching_, now);
  for (const Ref<BoxTrigger>& other : before) {
    // A box destroyed since the last step is skipped, as there is nothing left to pass to the
    // signal.
    if (other && std::ranges::find(now, other) == now.end()) onExit.Emit(*other);
  }
  for (const Ref<BoxTrigger>& other : now) {
    if (std::ranges::find(before, other) == before.end()) onEnter.Emit(*other);
  }
}

}  // namespace engine

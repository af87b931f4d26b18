/*
 * Keeps the event dispatcher and the table of services in the current `World`'s state, where both
 * are looked up anew on each call.
 */
#include "engine/core/events.h"

#include "engine/core/world.h"

namespace engine {

EventDispatcher& EventDispatcher::Instance() { return World::Current().State<EventDispatcher>(); }

void ServiceLocator::Reset() {
  std::erase_if(Services(), [](const auto& entry) { return entry.second.life == Life::Scene; });
}

std::map<std::type_index, ServiceLocator::Entry>& ServiceLocator::Services() {
  return World::Current().State<std::map<std::type_index, Entry>>();
}

}  // namespace engine

#pragma once

#include "engine/core/events.h"

namespace pelmora {

/// Messages by type for the whole run. Unlike the handlers of `GameUtils`, these outlive scenes.
inline engine::MessageRouter& MessageBroker() {
  static engine::MessageRouter broker;
  return broker;
}

}  // namespace pelmora

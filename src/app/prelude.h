#pragma once

// The engine's everyday vocabulary, which nearly every file of the game speaks.

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace pelmora {
using namespace engine;
}  // namespace pelmora

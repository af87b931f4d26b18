#pragma once

#include "engine/core/world.h"

namespace platform {

/// Makes the local stand-ins fail the way the real services can, to try the game's answers to that.
struct Faults {
  bool dependencies = false;
  bool socialStart = false;
  bool consentUpdate = false;
  bool consentFormLoad = false;
  bool consentFormShow = false;
  bool bannerLoad = false;
  bool rewardedLoad = false;
  bool adShow = false;
  bool review = false;

  static Faults& Current() { return engine::World::Current().State<Faults>(); }
};

}  // namespace platform

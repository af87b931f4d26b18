#pragma once

#include <string>

#include "app/use_profile.h"
#include "platform/device.h"

namespace pelmora {

class UidUtilities {
 public:
  /// What the player logs in with, so it stays out of the log.
  static std::string GetDeviceId() {
    const std::string linked = UseProfile::LinkedId();
    return linked.empty() ? platform::Device::Id() : linked;
  }
};

}  // namespace pelmora

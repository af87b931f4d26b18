#pragma once

#include "app/use_profile.h"
#include "platform/device.h"

namespace pelmora {

class GUtils {
 public:
  /// The linked account's id, else the device's own followed by "1". Keep it out of the log.
  static std::string GetDeviceId() {
    const std::string linked = UseProfile::LinkedId();
    return linked.empty() ? platform::Device::Id() + "1" : linked;
  }
};

}  // namespace pelmora

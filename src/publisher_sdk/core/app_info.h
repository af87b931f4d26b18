#pragma once

#include <string>

namespace publisher_sdk {

/// What the app tells the SDK about itself.
struct AppInfo {
  std::string packageId, productName, version;
};

}  // namespace publisher_sdk

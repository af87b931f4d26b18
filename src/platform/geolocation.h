#pragma once

#include <functional>
#include <string>

namespace platform {

/// Where the device is, as far as its network address tells. Main thread only, and it answers there too.
class Geolocation {
 public:
  static Geolocation& Instance();
  virtual ~Geolocation() = default;

  /// Answers with a country code such as "US", or never when the look-up fails.
  virtual void LookUpCountry(std::function<void(const std::string& country)> onFound) = 0;
};

}  // namespace platform

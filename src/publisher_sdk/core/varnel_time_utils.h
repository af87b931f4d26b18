#pragma once

#include <cstdint>

#include "publisher_sdk/core/types.h"

namespace publisher_sdk {

/// The engine's clock in the forms that the SDK stores and sends.
class VarnelTimeUtils {
 public:
  /// Unix time.
  static std::int64_t CurrentTimeMillis();
  static std::int64_t CurrentTimeSec();
  /// Never jumps; only differences mean anything.
  /// Nothing calls it yet.
  static std::int64_t NanoTime();

  /// "2024-03-05".
  static std::string DateToString(DateTime dateTime);

  /// ISO 8601 with up to seven fractional digits, and the device's offset or "Z".
  static std::string ToIsoText(DateTime dateTime);
  static std::string ToIsoText(UtcTime time);
  /// Reads either form. A text that names no zone is the device's own time.
  static std::optional<UtcTime> ParseIsoText(std::string_view text);
};

}  // namespace publisher_sdk

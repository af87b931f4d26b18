#pragma once

#include <nlohmann/json.hpp>

#include "publisher_sdk/core/types.h"

namespace publisher_sdk {

/// Compact JSON. Bytes that are not UTF-8 are replaced, so one odd text does not cost a whole record or file.
inline std::string ToJsonText(const Json& value, bool asciiOnly = false) {
  return value.dump(-1, ' ', asciiOnly, Json::error_handler_t::replace);
}

inline Json TextOrNull(const OptionalText& text) { return text ? Json(*text) : Json(); }

}  // namespace publisher_sdk

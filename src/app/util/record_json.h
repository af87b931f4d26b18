#pragma once

#include <nlohmann/json.hpp>

#include "app/util/fields.h"
#include "app/util/json_fields.h"

// A record with a field table is a JSON object of those fields. One that declares `using Base = ...` has the fields of
// that base too.

namespace pelmora {

template <HasFields T>
void to_json(nlohmann::json& json, const T& record) {
  if constexpr (requires { typename T::Base; }) to_json(json, static_cast<const typename T::Base&>(record));
  record.Fields().ForEach([&](std::string_view name, const auto& field) { json[std::string(name)] = field; });
}

/// Absent and null members keep their defaults; one of the wrong kind throws.
template <HasFields T>
void from_json(const nlohmann::json& json, T& record) {
  if constexpr (requires { typename T::Base; }) from_json(json, static_cast<typename T::Base&>(record));
  record.Fields().ForEach([&](std::string_view name, auto& field) { ReadMember(json, std::string(name).c_str(), field); });
}

}  // namespace pelmora

#pragma once

#include <nlohmann/json.hpp>

#include "app/util/fields.h"
#include "app/util/json_fields.h"

/// A record with a field table is a JSON object of those fields. One that declares `using Base = ...` has the fields of
/// that base too.
template <pelmora::HasFields T>
struct nlohmann::adl_serializer<T, void> {
  static void to_json(json& object, const T& record) {
    if constexpr (requires { typename T::Base; }) adl_serializer<typename T::Base>::to_json(object, record);
    record.Fields().ForEach([&](std::string_view name, const auto& field) { object[std::string(name)] = field; });
  }

  /// Absent and null members keep their defaults; one of the wrong kind throws.
  static void from_json(const json& object, T& record) {
    if constexpr (requires { typename T::Base; }) adl_serializer<typename T::Base>::from_json(object, record);
    record.Fields().ForEach(
        [&](std::string_view name, auto& field) { pelmora::ReadMember(object, std::string(name).c_str(), field); });
  }
};

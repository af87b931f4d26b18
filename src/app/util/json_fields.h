#pragma once

// Reading plain records from JSON that came from outside: absent members are fine, wrong ones throw.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace pelmora {

/// Null when the member is absent or null. Throws when `record` is not an object.
inline const nlohmann::json* FindMember(const nlohmann::json& record, const char* name) {
  const auto& members = record.get_ref<const nlohmann::json::object_t&>();
  const auto found = members.find(name);
  return found == members.end() || found->second.is_null() ? nullptr : &found->second;
}

/// Throws where the library would silently cut a fraction or wrap a large number.
inline int ToInt(const nlohmann::json& value) {
  const bool fits = value.is_number_unsigned()
                        ? std::in_range<int>(value.get<std::uint64_t>())
                        : value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>());
  if (!fits) throw std::invalid_argument("a 32-bit whole number was expected");
  return value.get<int>();
}

/// Leaves `field` alone when the member is absent or null.
template <class T>
void ReadMember(const nlohmann::json& record, const char* name, T& field) {
  const nlohmann::json* member = FindMember(record, name);
  if (!member) return;
  if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
    field = static_cast<T>(ToInt(*member));
  } else {
    member->get_to(field);
  }
}

}  // namespace pelmora

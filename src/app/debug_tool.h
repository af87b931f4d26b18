#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "app/prelude.h"
#include "app/util/record_json.h"
#include "engine/core/type_name.h"

namespace pelmora {

/// Formats things for the log. The dumps show the fields that a class lists with `PELMORA_FIELDS`.
class DebugTool {
 public:
  static std::string Color(const auto& message, engine::Color color) {
    const auto byte = [](float channel) { return static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 255); };
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", byte(color.r), byte(color.g), byte(color.b),
                       Describe(message));
  }

  template <class T>
  static std::string ToJson(const T& data, bool isPretty = false) {
    return nlohmann::json(data).dump(isPretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  /// `body` only names the type. Throws for a text that is not one of it.
  /// Nothing in the game calls it yet; it is the inverse of `ToJson`.
  template <class T>
  static T FromJson(const T& /*body*/, std::string_view jsonData) {
    return nlohmann::json::parse(jsonData).get<T>();
  }

  /// The name of a scene object, then a line for each field.
  template <class T>
  static std::string GetInnerData(const T& data) {
    std::string lines;
    if constexpr (std::is_same_v<T, Object>) lines = data.name + "\n";
    if constexpr (std::derived_from<T, Component>) lines = data.Node().name + "\n";
    [[maybe_unused]] const auto list = [&](const char* access, const auto& fields) {
      fields.ForEach([&](std::string_view name, const auto& field) {
        lines += fmt::format("{} {}: {}\n", access, name, Describe(field));
      });
    };
    if constexpr (HasFields<T>) list("Public", data.Fields());
    if constexpr (requires { data.PrivateFields(); }) list("Private", data.PrivateFields());
    return lines;
  }

  /// Nothing in the game calls these any more: `DebugPrint` logs a dump at the debug level, and `ClearLog` has no
  /// console to clear.
  static void DebugPrint(const auto& data) { Log::Debug(Describe(data)); }
  static void DebugPrint(const auto& data, engine::Color color) { Log::Debug(Color(data, color)); }
  static void ClearLog() {}

 private:
  template <class T>
  static std::string Describe(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::convertible_to<T, std::string_view>) {
      return fmt::format("{}", value);
    } else if constexpr (std::constructible_from<nlohmann::json, T> && !HasFields<T>) {
      return ToJson(value);
    } else {
      const std::string lines = GetInnerData(value);
      return lines.empty() ? TypeName(typeid(T)) : lines;
    }
  }
};

}  // namespace pelmora

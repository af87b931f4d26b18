#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/prelude.h"
#include "app/util/fields.h"
#include "app/util/parse.h"
#include "engine/core/type_name.h"

namespace pelmora {

/// Reads spreadsheet exports and text tables into rows, and rows into records that have a field table.
class CSVOnlineReader {
 public:
  /// A cell's text by its column's header.
  using Row = std::map<std::string, std::string>;
  using Rows = std::vector<Row>;

  static constexpr std::string_view TRIM_CHARS = "\"\r";
  /// The characters at which `Read` ends a field, and a line.
  static constexpr std::string_view SPLIT_RE = ",";
  static constexpr std::string_view LINE_SPLIT_RE = "\n\r";

  /// Downloads tab `gid` of a spreadsheet from the host of the settings. A failure is logged and gives no rows.
  static void ReadGSheet(Owner owner, const std::string& sheet, int gid, std::function<void(const Rows&)> onRead);
  /// Understands quotes. Every line after the header is a row, a blank one too.
  static Rows ReadNew(std::string_view data);
  /// Splits at every comma, and skips the lines whose first field is empty. Takes the result of `TryReadFile`.
  /// Nothing in the game calls it yet: tables are read with `ReadNew`.
  static Rows Read(std::optional<std::string_view> data);

  /// Fills the fields that the row names. One whose text does not parse is logged and left as it is.
  template <HasFields T>
  static T& Populate(T& obj, const Row& row) {
    Log::Debug(TypeName(typeid(T)));
    obj.Fields().ForEach([&](std::string_view name, auto& field) {
      const auto cell = row.find(std::string(name));
      if (cell != row.end() && !ParseCell(cell->second, field))
        Log::Warning("Cannot read {} from \"{}\"", name, cell->second);
    });
    if (const auto extra = row.find("extend_data"); extra != row.end() && !extra->second.empty())
      Log::Debug(extra->second);
    return obj;
  }

  /// Nothing in the game calls `Create`, `SetOrAdd`, the field and property accessors or `ApplyRowToObject` yet.
  template <HasFields T>
  static T Create(const Row& row) {
    T record{};
    Populate(record, row);
    return record;
  }

  template <class K, class V>
  static void SetOrAdd(std::map<K, V>& dictionary, const std::type_identity_t<K>& key, std::type_identity_t<V> value) {
    dictionary.insert_or_assign(key, std::move(value));
  }

  // A name that the record lacks sets nothing and gets nothing. A value of another type throws `std::bad_any_cast`.

  static void SetFieldValue(HasFields auto& obj, std::string_view wanted, const std::any& value) {
    obj.Fields().ForEach([&]<class T>(std::string_view name, T& field) {
      if (name == wanted) field = std::any_cast<T>(value);
    });
  }

  static std::any GetFieldValue(const HasFields auto& obj, std::string_view wanted) {
    std::any value;
    obj.Fields().ForEach([&](std::string_view name, const auto& field) {
      if (name == wanted) value = field;
    });
    return value;
  }

  template <class T>
  static void SetPropertyValue(T& obj, std::string_view wanted, const std::any& value) {
    WithProperty<T>(wanted, [&](const auto& property) {
      using Value = std::remove_cvref_t<decltype(std::invoke(property.get, obj))>;
      std::invoke(property.set, obj, std::any_cast<Value>(value));
    });
  }

  template <class T>
  static std::any GetPropertyValue(const T& obj, std::string_view wanted) {
    std::any value;
    WithProperty<T>(wanted, [&](const auto& property) { value = std::invoke(property.get, obj); });
    return value;
  }

  static void ApplyRowToObject(auto& /*obj*/, const Row& /*row*/) {}

 private:
  template <class T>
  static void WithProperty(std::string_view wanted, const auto& use) {
    std::apply([&](const auto&... property) { ((property.name == wanted ? use(property) : void()), ...); },
               T::Properties());
  }

  /// "true" or "false", in any case.
  static std::optional<bool> ParseBool(std::string_view text);

  /// A type of the game's own is read by its `static std::optional<T> Parse(std::string_view)`.
  template <class T>
  static bool ParseCell(const std::string& text, T& field) {
    std::optional<T> value;
    if constexpr (std::is_same_v<T, bool>) {
      value = ParseBool(text);
    } else if constexpr (std::is_arithmetic_v<T>) {
      value = ParseNumber<T>(text);
    } else if constexpr (requires { T::Parse(text); }) {
      value = T::Parse(text);
    } else if constexpr (std::is_same_v<T, std::string>) {
      value = text;
    }
    if (value) field = *value;
    return value.has_value();
  }
};

}  // namespace pelmora

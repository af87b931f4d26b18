#pragma once

#include <string_view>
#include <tuple>

/// Lists a record's public fields, once, for whatever reaches them by name: JSON, spreadsheet rows and dumps.
///
///     struct Prize {
///       std::string name;
///       int count = 0;
///       PELMORA_FIELDS(name, count)
///     };
#define PELMORA_FIELDS(...) PELMORA_FIELD_TABLE(Fields, __VA_ARGS__)
/// The same for private fields, which only dumps show. It goes in the public part of the class.
#define PELMORA_PRIVATE_FIELDS(...) PELMORA_FIELD_TABLE(PrivateFields, __VA_ARGS__)

#define PELMORA_FIELD_TABLE(Table, ...)                                               \
  auto Table() { return ::pelmora::FieldTable{#__VA_ARGS__, std::tie(__VA_ARGS__)}; } \
  auto Table() const { return ::pelmora::FieldTable{#__VA_ARGS__, std::tie(__VA_ARGS__)}; }

namespace pelmora {

/// The fields of one record.
template <class References>
struct FieldTable {
  /// Separated by commas.
  std::string_view names;
  References values;

  /// Calls `visit(name, field)` for each, in the order listed.
  void ForEach(auto&& visit) const {
    size_t end = 0;
    const auto nextName = [&] {
      const size_t start = names.find_first_not_of(", ", end);
      end = names.find_first_of(", ", start);
      return names.substr(start, end - start);
    };
    std::apply([&](auto&... field) { (visit(nextName(), field), ...); }, values);
  }
};

template <class References>
FieldTable(std::string_view, References) -> FieldTable<References>;

template <class T>
concept HasFields = requires(const T& record) {
  record.Fields();
};

/// A getter and its setter under one name. A class lists them as `static auto Properties()`, a tuple of these.
template <class Getter, class Setter>
struct Property {
  std::string_view name;
  Getter get;
  Setter set;
};

/// Lets `Property{"Pairs", &Prize::Pairs, &Prize::SetPairs}` name no types, for compilers that deduce an aggregate's
/// arguments only from a guide.
template <class Getter, class Setter>
Property(std::string_view, Getter, Setter) -> Property<Getter, Setter>;

}  // namespace pelmora

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// An SQLite file in WAL mode: what was committed survives a kill. Values reach a statement only as parameters.
/// For one thread at a time. Failures throw `std::runtime_error`.
class Database {
 public:
  using Parameter = std::variant<std::int64_t, std::string_view>;

  struct Row {
    /// NULL reads as 0 and as the empty text.
    std::vector<std::variant<std::int64_t, std::string>> cells;

    std::int64_t Number(int column) const;
    std::string Text(int column) const;
  };

  /// Runs `schema` on the file. A file that is no database is renamed to "<name>.damaged-<n>" and a new one begun.
  Database(const std::filesystem::path& file, const char* schema);

  /// `sql` must be a literal, because its prepared form is kept under its address.
  std::vector<Row> Run(const char* sql, std::initializer_list<Parameter> parameters = {});

  /// All that `work` writes, or nothing when it throws.
  template <class F>
  auto Transaction(F work) {
    Run("BEGIN IMMEDIATE");
    try {
      auto result = work();
      Run("COMMIT");
      return result;
    } catch (...) {
      RollBack();
      throw;
    }
  }

 private:
  int Open(const std::filesystem::path& file, const char* schema);
  void RollBack();
  [[noreturn]] void Fail() const;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_{nullptr, nullptr};
  std::map<const char*, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> statements_;
};

}  // namespace server

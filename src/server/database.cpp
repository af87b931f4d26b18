/*
 * Wraps one SQLite connection: the constructor opens the file, sets it up and puts a damaged one
 * aside, and Run prepares, binds and steps statements. Prepared statements are kept for the
 * connection's life and reset after each run. SQLite errors during a run become exceptions through
 * Fail, which is what makes Transaction roll back.
 */
#include "server/database.h"

#include <fmt/core.h>
#include <sqlite3.h>

namespace server {
namespace {

constexpr int kBusyMilliseconds = 500;
// SQLite does not enforce foreign keys unless each connection asks, and the schema's cascades
// depend on it.
constexpr char kPragmas[] = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON";

Database::Row ReadRow(sqlite3_stmt* statement) {
  Database::Row row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      // The byte count keeps text with embedded NULs whole.
      row.cells.emplace_back(std::string(text, sqlite3_column_bytes(statement, column)));
    } else {
      row.cells.emplace_back(sqlite3_column_int64(statement, column));
    }
  }
  return row;
}

}  // namespace

std::int64_t Database::Row::Number(int column) const { return std::get<std::int64_t>(cells.at(column)); }

std::string Database::Row::Text(int column) const {
  const auto* text = std::get_if<std::string>(&cells.at(column));
  return text ? *text : "";
}

Database::Database(const std::filesystem::path& file, const char* schema) {
  int code = Open(file, schema);
  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
    // Closes the connection before its file is renamed and opened anew.
    handle_.reset();
    std::string aside;
    for (int n = 1; std::filesystem::exists(aside = fmt::format("{}.damaged-{}", file.string(), n));) ++n;
    std::filesystem::rename(file, aside);
    fmt::print(stderr, "A damaged database is kept as {}\n", aside);
    code = Open(file, schema);
  }
  if (code != SQLITE_OK) throw std::runtime_error(fmt::format("{}: {}", file.string(), sqlite3_errstr(code)));
}

int Database::Open(const std::filesystem::path& file, const char* schema) {
  sqlite3* handle = nullptr;
  int code = sqlite3_open(file.c_str(), &handle);
  // Taken over even when opening failed, because SQLite may still hand back a handle that has to
  // be closed.
  handle_ = {handle, sqlite3_close};
  sqlite3_busy_timeout(handle, kBusyMilliseconds);
  // SQLite reads the file only when a statement needs it, so damage usually shows here and not in
  // sqlite3_open.
  for (const char* sql : {kPragmas, schema}) {
    if (code == SQLITE_OK) code = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
  }
  return code;
}

std::vector<Database::Row> Database::Run(const char* sql, std::initializer_list<Parameter> parameters) {
  if (!statements_.contains(sql)) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(handle_.get(), sql, -1, &prepared, nullptr) != SQLITE_OK) Fail();
    statements_.try_emplace(sql, prepared, sqlite3_finalize);
  }
  // Borrows the cached statement and resets it on every way out, exceptions included, so that it
  // holds no lock and can be bound again.
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(statements_.at(sql).get(), sqlite3_reset);
  int index = 0;
  for (const Parameter& parameter : parameters) {
    if (const auto* text = std::get_if<std::string_view>(&parameter)) {
      // SQLITE_STATIC makes no copy; the caller's texts must last until the stepping below is
      // done.
      sqlite3_bind_text64(statement.get(), ++index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    } else {
      sqlite3_bind_int64(statement.get(), ++index, std::get<std::int64_t>(parameter));
    }
  }
  std::vector<Row> rows;
  for (int code; (code = sqlite3_step(statement.get())) != SQLITE_DONE;) {
    if (code != SQLITE_ROW) Fail();
    rows.push_back(ReadRow(statement.get()));
  }
  return rows;
}

// The result is ignored, since SQLite may have rolled back by itself after some errors, and the
// first error is the one rethrown.
void Database::RollBack() { sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr); }
void Database::Fail() const { throw std::runtime_error(sqlite3_errmsg(handle_.get())); }

}  // namespace server

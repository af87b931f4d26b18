/*
 * Keeps keys and values in a SQLite database in write-ahead mode. Opening reads every entry into
 * memory; when SQLite reports damage, the files are renamed and loading runs once more on an empty
 * database. After that, `Write` runs its changes as one transaction on `database_`, while
 * `TendDisk` uses a descriptor and a connection of its own. The two sides meet in two wish flags
 * under `mutex_`: the commit hook and `RequestSync` raise them, and `TendDisk` lowers them.
 */
#include "engine/io/store_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr int kPagesPerCheckpoint = 500;
constexpr int kBusyMilliseconds = 100;
constexpr char kLogSuffix[] = "-wal";

struct Damaged : std::runtime_error {
  using runtime_error::runtime_error;
};

// A busy or unreadable file gives a plain runtime error, so it is not set aside as damaged. The
// exception copies the message, which belongs to the connection and may go with it.
void Check(sqlite3* database, int code) {
  if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
  // The statements are fixed, so a plain error means that the file's tables are not ours.
  const bool isDamage = code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
  if (isDamage) throw Damaged(sqlite3_errmsg(database));
  throw std::runtime_error(sqlite3_errmsg(database));
}

void Execute(sqlite3* database, const char* sql) {
  Check(database, sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}

class Statement {
 public:
  Statement(sqlite3* database, const char* sql) : database_(database) {
    Check(database, sqlite3_prepare_v2(database, sql, -1, &handle_, nullptr));
  }
  ~Statement() { sqlite3_finalize(handle_); }
  Statement(const Statement&) = delete;

  void Bind(int index, std::int64_t value) { sqlite3_bind_int64(handle_, index, value); }
  void Bind(int index, double value) { sqlite3_bind_double(handle_, index, value); }
  // SQLite keeps a pointer to the text, not a copy, so `value` must outlive the step that uses it.
  void Bind(int index, const std::string& value) {
    sqlite3_bind_text64(handle_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
  }

  /// False after the last row, when the statement is ready to run again.
  bool Step() {
    const int code = sqlite3_step(handle_);
    Check(database_, code);
    // Without the reset, binding the next values to this statement would fail.
    if (code == SQLITE_DONE) sqlite3_reset(handle_);
    return code == SQLITE_ROW;
  }

  std::string Text(int column) const {
    // The text is fetched before its size, as fetching may convert the column and change its byte
    // count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
    return text ? std::string(text, sqlite3_column_bytes(handle_, column)) : "";
  }

  Store::Value Value(int column) const {
    switch (sqlite3_column_type(handle_, column)) {
      case SQLITE_INTEGER: return std::int64_t{sqlite3_column_int64(handle_, column)};
      case SQLITE_FLOAT: return sqlite3_column_double(handle_, column);
      default: return Text(column);
    }
  }

 private:
  sqlite3* database_;
  sqlite3_stmt* handle_ = nullptr;
};

// Syncing works on the file, not the descriptor, so this also flushes what SQLite wrote through
// its own. It suits the log only: closing a descriptor drops the process's POSIX locks on that
// file, and SQLite holds such locks on the database.
void SyncToDisk(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return;
  if (fdatasync(file) != 0) Log::Error("Cannot sync {}", path);
  close(file);
}

}  // namespace

StoreFile::StoreFile(fs::path path) : path_(std::move(path)) {
  if (path_.has_parent_path()) fs::create_directories(path_.parent_path());
  try {
    Load();
  } catch (const Damaged& damage) {
    Log::Error("The store is damaged, and is kept as {}: {}", SetAside(), damage.what());
    Load();
  }
  // The hook takes the place of the automatic checkpoint, which would run inside a frame's commit.
  const auto onCommit = [](void* context, sqlite3*, const char*, int pages) {
    auto* self = static_cast<StoreFile*>(context);
    if (pages >= kPagesPerCheckpoint) self->Request(self->wantsCheckpoint_);
    return SQLITE_OK;
  };
  sqlite3_wal_hook(database_.get(), onCommit, this);
  // Started last, once loading can no longer throw or replace `database_`. The thread is also the
  // last member, so it is joined before anything it uses is destroyed.
  diskThread_ = std::jthread([this](std::stop_token stop) { TendDisk(stop); });
}

StoreFile::Database StoreFile::Connect() const {
  sqlite3* handle = nullptr;
  const int code = sqlite3_open(path_.c_str(), &handle);
  // Owned before the check, since a failed open also leaves a handle to close.
  Database database(handle, sqlite3_close);
  Check(handle, code);
  sqlite3_busy_timeout(handle, kBusyMilliseconds);
  // Closing folds the log in and deletes it, which must not happen to the remains of a damaged file.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // With NORMAL, a commit does not sync the log: a power cut may lose the latest commits, but
  // leaves the database consistent.
  Execute(handle, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
  return database;
}

void StoreFile::Load() {
  // A first attempt may have read some entries before it met the damage.
  values_.clear();
  Database database = Connect();
  for (Statement check(database.get(), "PRAGMA quick_check(1)"); check.Step();) {
    if (check.Text(0) != "ok") throw Damaged(check.Text(0));
  }
  // `value` has no declared type, so each value keeps the type it was bound with: the text "7"
  // does not come back as the integer 7.
  Execute(database.get(), "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
  for (Statement all(database.get(), "SELECT key, value FROM entries"); all.Step();) {
    values_.emplace(all.Text(0), all.Value(1));
  }
  sqlite3_db_config(database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  database_ = std::move(database);
}

std::string StoreFile::SetAside() {
  std::string aside;
  // If "store.damaged-1" exists, the files of "store" go to "store.damaged-2".
  for (int n = 1; aside.empty() || fs::exists(aside); ++n) aside = fmt::format("{}.damaged-{}", path_.string(), n);
  // The database goes last, so that a failure halfway leaves no old log for a new database to pick
  // up.
  for (const char* suffix : {kLogSuffix, "-shm", ""}) {
    if (fs::exists(path_.string() + suffix)) fs::rename(path_.string() + suffix, aside + suffix);
  }
  return aside;
}

void StoreFile::Write(const Changes& changes) {
  sqlite3* database = database_.get();
  // Takes the write lock at once, so a busy database fails here, before there is anything to roll
  // back.
  Execute(database, "BEGIN IMMEDIATE");
  try {
    Statement put(database, "INSERT OR REPLACE INTO entries VALUES (?, ?)");
    Statement erase(database, "DELETE FROM entries WHERE key = ?");
    for (const auto& [key, value] : changes) {
      Statement& statement = value ? put : erase;
      statement.Bind(1, key);
      if (value) std::visit([&](const auto& typed) { statement.Bind(2, typed); }, *value);
      statement.Step();
    }
    Execute(database, "COMMIT");
  } catch (...) {
    // The result is ignored, so that the caller gets the first failure even if SQLite has already
    // rolled back.
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void StoreFile::Request(bool& wish) {
  const std::scoped_lock lock(mutex_);
  wish = true;
  requested_.notify_one();
}

void StoreFile::TendDisk(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // After a stop request the wait still returns true while a wish is open, so pending work is done
  // before the thread ends.
  while (requested_.wait(lock, stop, [this] { return wantsSync_ || wantsCheckpoint_; })) {
    // Lowered before the work, so a wish raised during it brings another round; several raised
    // before it share one.
    const bool sync = std::exchange(wantsSync_, false), checkpoint = std::exchange(wantsCheckpoint_, false);
    lock.unlock();
    if (sync) SyncToDisk(path_.string() + kLogSuffix);
    try {
      // A passive checkpoint does not wait for readers or writers, and folds in what it can.
      if (checkpoint) Execute(Connect().get(), "PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const std::runtime_error& failure) {
      Log::Warning("Cannot compact the store: {}", failure.what());
    }
    lock.lock();
  }
}

}  // namespace engine

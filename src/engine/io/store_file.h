#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "engine/io/store.h"

struct sqlite3;

namespace engine {

/// The store's SQLite file. A write only appends to the log; syncing the log and folding it into the database both
/// wait for the disk, so a thread of this class does them. Failures throw `std::runtime_error`.
class StoreFile {
 public:
  using Values = std::map<std::string, Store::Value, std::less<>>;
  /// An empty value deletes the key.
  using Changes = std::map<std::string, std::optional<Store::Value>>;

  /// Reads the file. A damaged one is renamed to "<name>.damaged-<n>" and a new one begun.
  explicit StoreFile(std::filesystem::path path);

  /// What the file held when it was opened.
  Values TakeValues() { return std::move(values_); }
  /// All or nothing.
  void Write(const Changes& changes);
  void RequestSync() { Request(wantsSync_); }

 private:
  using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

  Database Connect() const;
  void Load();
  /// Moves the damaged files out of the way, and returns where they went.
  std::string SetAside();
  void Request(bool& wish);
  void TendDisk(std::stop_token stop);

  std::filesystem::path path_;
  Database database_{nullptr, nullptr};
  Values values_;

  std::mutex mutex_;
  std::condition_variable_any requested_;
  bool wantsSync_ = false;
  bool wantsCheckpoint_ = false;
  std::jthread diskThread_;
};

}  // namespace engine

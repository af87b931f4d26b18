#pragma once

#include <map>
#include <mutex>

#include "publisher_sdk/core/types.h"
#include "publisher_sdk/core/varnel_init.h"

namespace publisher_sdk {

/// All that the SDK remembers: a map from key to JSON text, read from its file on first use and written back when the
/// game stops. Safe on any thread.
///
/// `T` is `int`, `std::int64_t`, `std::string`, `DateTime`, `UtcTime` or `Json`. A value that cannot be read as a `T`
/// counts as absent.
class VarnelData : public IVarnelInit {
 public:
  static VarnelData& Instance();
  VarnelData();

  void Init() override;
  int GetPriority() const override { return 0; }

  /// While it is held, several reads and writes are one step to every other thread.
  [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(mutex_); }

  bool HasKey(const std::string& key) const;
  template <class T>
  std::optional<T> Find(const std::string& key) const;
  template <class T>
  void Save(const std::string& key, const T& value);
  /// The key stays in the file, with null.
  void Delete(const std::string& key);
  /// Adds 1 to an int that starts at 0, in one step, and gives what it was before.
  int Increment(const std::string& key);

  template <class T>
  T GetOrDefault(const std::string& key, const T& defaultValue) const {
    return Find<T>(key).value_or(defaultValue);
  }

  template <class T>
  T GetOrSet(const std::string& key, const T& valueIfNotExist) {
    const auto lock = Lock();
    if (std::optional<T> value = Find<T>(key)) return *std::move(value);
    Save(key, valueIfNotExist);
    return valueIfNotExist;
  }

  /// Either callback may be empty.
  template <class T>
  void Compute(const std::string& key, const std::function<void(const T&)>& ifExist, const Action& ifAbsent) const {
    const std::optional<T> value = Find<T>(key);
    value ? engine::Call(ifExist, *value) : engine::Call(ifAbsent);
  }

  template <class T>
  void ComputeIfPresent(const std::string& key, const std::function<void(const T&)>& computation) const {
    Compute<T>(key, computation, {});
  }

  /// Nothing calls it yet.
  void ComputeIfAbsent(const std::string& key, const Action& computation) const {
    if (!HasKey(key)) engine::Call(computation);
  }

  /// Writes the map, as it is now, to the file on a thread of its own. Quitting waits for it.
  void SaveData();

 private:
  using Cache = std::map<std::string, OptionalText>;

  void Write(const Cache& snapshot, int number);

  mutable std::recursive_mutex mutex_;
  Cache cache_;
  int lastSnapshot_ = 0;

  std::mutex fileMutex_;
  int snapshotInFile_ = 0;
};

}  // namespace publisher_sdk

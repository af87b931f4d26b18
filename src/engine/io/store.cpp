/*
 * Keeps all values in memory and collects what changed until Commit hands it to the file. The
 * static operations find the open store through current_ and lock its mutex, so a commit never
 * sees half of an operation. If the file fails, the changes stay and a later commit tries again.
 */
#include "engine/io/store.h"

#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/store_file.h"

namespace engine {
namespace {

constexpr double kRetrySeconds = 1;

template <class T>
std::optional<T> GetAs(std::string_view key) {
  std::optional<Store::Value> value = Store::Get(key);
  // Get returned a copy, so its content can be moved out.
  if (T* typed = value ? std::get_if<T>(&*value) : nullptr) return std::move(*typed);
  return std::nullopt;
}

}  // namespace

class Store::State {
 public:
  explicit State(std::filesystem::path path) : path_(std::move(path)) { Commit(); }

  ~State() {
    // The last chance to save, so the wait after a failure is dropped.
    wantsSync = true;
    retryAt_.reset();
    Commit();
  }

  void Commit() {
    if (path_.empty()) return changes.clear();
    if (retryAt_ && Clock::RealTime() < *retryAt_) return;
    try {
      if (!file_) Open();
      if (!changes.empty()) file_->Write(changes);
      // Reached only when the write did not throw; otherwise the changes stay and later ones join
      // them.
      changes.clear();
      if (std::exchange(wantsSync, false)) file_->RequestSync();
      if (std::exchange(retryAt_, std::nullopt)) Log::Info("The store is saved again");
    } catch (const std::exception& failure) {
      // Logged for the first failure in a row only. With a failure at 10.0, commits before 11.0
      // return at once.
      if (!retryAt_) Log::Error("Cannot save {}, will keep trying: {}", path_.string(), failure.what());
      retryAt_ = Clock::RealTime() + kRetrySeconds;
    }
  }

  std::mutex mutex;
  StoreFile::Values values;
  // What the next commit writes, by key; an entry without a value stands for a deletion.
  StoreFile::Changes changes;
  bool wantsSync = false;

 private:
  /// What was written while the file could not be opened goes on top of what it holds.
  void Open() {
    file_ = std::make_unique<StoreFile>(path_);
    for (auto& [key, value] : file_->TakeValues()) {
      // A key changed in the meantime keeps its newer state, also when that is a deletion.
      if (!changes.contains(key)) values.insert_or_assign(key, std::move(value));
    }
  }

  std::filesystem::path path_;
  std::unique_ptr<StoreFile> file_;
  std::optional<double> retryAt_;
};

Store::State* Store::current_ = nullptr;

Store::Store() : Store(std::filesystem::path()) {}

Store::Store(std::filesystem::path file) {
  if (current_) throw std::logic_error("a store is already open");
  state_ = std::make_unique<State>(std::move(file));
  current_ = state_.get();
}

// Cleared first, so the static operations throw from here on; the state's own destructor then does
// the last commit.
Store::~Store() { current_ = nullptr; }

Store::State& Store::Current() {
  if (!current_) throw std::logic_error("no store is open");
  return *current_;
}

int Store::GetInt(std::string_view key, int fallback) {
  const auto value = GetAs<std::int64_t>(key);
  // A stored 3000000000 does not fit an int and gives the fallback rather than a wrapped number.
  return value && std::in_range<int>(*value) ? static_cast<int>(*value) : fallback;
}

float Store::GetFloat(std::string_view key, float fallback) {
  return static_cast<float>(GetAs<double>(key).value_or(fallback));
}

std::string Store::GetString(std::string_view key, std::string_view fallback) {
  return GetAs<std::string>(key).value_or(std::string(fallback));
}

std::optional<Store::Value> Store::Get(std::string_view key) {
  State& state = Current();
  const std::scoped_lock lock(state.mutex);
  const auto found = state.values.find(key);
  if (found == state.values.end()) return std::nullopt;
  return found->second;
}

void Store::Set(std::string_view key, Value value) {
  State& state = Current();
  const std::scoped_lock lock(state.mutex);
  const auto [entry, isNew] = state.values.try_emplace(std::string(key), value);
  // Setting an equal value again costs no write. The type counts too: an integer 1 and a double
  // 1.0 differ.
  if (!isNew && entry->second == value) return;
  entry->second = value;
  state.changes[entry->first] = std::move(value);
}

void Store::Delete(std::string_view key) {
  State& state = Current();
  const std::scoped_lock lock(state.mutex);
  // Replaces a value set in the same frame, so only the deletion is written.
  if (state.values.erase(std::string(key))) state.changes[std::string(key)].reset();
}

void Store::DeleteAll() {
  State& state = Current();
  const std::scoped_lock lock(state.mutex);
  // Must come before the clearing, which would lose the keys to delete.
  for (const auto& entry : state.values) state.changes[entry.first].reset();
  state.values.clear();
}

void Store::Flush() {
  State& state = Current();
  const std::scoped_lock lock(state.mutex);
  // Only leaves a mark, so a call after the frame's commit takes effect with the next one.
  state.wantsSync = true;
}

void Store::Commit() {
  State& state = Current();
  // Held during the write, so reads and writes from other threads wait until it ends.
  const std::scoped_lock lock(state.mutex);
  state.Commit();
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// The persistent key-value store. Whoever runs the game makes one; the static operations reach it from any thread.
///
/// Reads and writes touch memory only. A frame is a transaction: `Commit` writes all that changed since the last one,
/// or none of it. A value read as another type than it was written gives the fallback.
class Store {
 public:
  using Value = std::variant<std::int64_t, double, std::string>;

  /// Never fails: a damaged file is set aside, and one that cannot be written is tried again later.
  explicit Store(std::filesystem::path file);
  /// A store that keeps nothing.
  Store();
  /// Commits and syncs.
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static std::optional<Value> Get(std::string_view key);
  static bool HasKey(std::string_view key) { return Get(key).has_value(); }

  static void SetInt(std::string_view key, int value) { Set(key, std::int64_t{value}); }
  static void SetFloat(std::string_view key, float value) { Set(key, double{value}); }
  static void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
  static void Set(std::string_view key, Value value);
  static void Delete(std::string_view key);
  static void DeleteAll();

  /// Asks for this frame's commit to be synced to the disk, so that it survives a power cut as well as a kill.
  static void Flush();
  /// Ends the frame's transaction; the loop calls it. On a full disk the changes are kept for a later one.
  static void Commit();

 private:
  class State;
  static State& Current();
  static State* current_;
  std::unique_ptr<State> state_;
};

/// A key with its type and its default: `constexpr IntKey kCurrentLevel{"CURRENT_LEVEL", 1};`.
struct IntKey {
  std::string_view name;
  int fallback = 0;

  int Get() const { return Store::GetInt(name, fallback); }
  void Set(int value) const { Store::SetInt(name, value); }
};

/// Stored as 1 or 0; true only for 1.
struct BoolKey {
  std::string_view name;
  bool fallback = false;

  bool Get() const { return Store::GetInt(name, fallback) == 1; }
  void Set(bool value) const { Store::SetInt(name, value); }
};

struct StringKey {
  std::string_view name;
  std::string_view fallback = "";

  std::string Get() const { return Store::GetString(name, fallback); }
  void Set(std::string_view value) const { Store::SetString(name, value); }
};

}  // namespace engine

#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>

#include "app/prelude.h"
#include "platform/remote_config.h"

namespace pelmora {

/// A remote text as a value; none when it is not one.
std::optional<bool> ParseRemoteBool(const std::optional<std::string>& text);
/// The server-side map's form of a flag: true for the number 1.
std::optional<bool> ParseRemoteNumberFlag(const std::optional<std::string>& text);
std::optional<int> ParseRemoteInt(const std::optional<std::string>& text);
std::optional<float> ParseRemoteFloat(const std::optional<std::string>& text);

/// Hands the parsed `text` to `read`. False when it is absent or empty, and, with a logged error, when either fails.
bool ReadRemoteJson(const std::optional<std::string>& text, const std::string& key, const std::type_info& record,
                    const std::function<void(const nlohmann::json&)>& read);

/// One reader's view of the remote-config service: the keys that it has seen activated, and its fetch.
class RemoteConfigState : public Tracked {
 public:
  std::set<std::string> firebaseRemoteKeys;
  /// A configuration from the game's own server.
  std::map<std::string, std::string> playfabConfig;
  bool isFetchDone = false;
  bool isInit = false;

  void ReloadKeys();
  void Init();
  /// The fetch goes on whether or not the handle is awaited.
  TaskHandle Fetch(std::chrono::seconds cacheExpiration);
  Routine FetchComplete(platform::RemoteConfig::Outcome fetchTask);
  Routine FetchAndActivate(platform::RemoteConfig::Outcome fetchTask);

  /// None unless the key is in the key set.
  std::optional<std::string> RemoteText(const std::string& key) const;
  std::optional<std::string> ServerText(const std::string& key) const;

 private:
  Routine RunFetch(std::chrono::seconds cacheExpiration);
};

/// The operations of a remote-config reader. Each `Self` has a state of its own. A read gives its default unless
/// its key was in the last configuration that this reader activated or reloaded. Main thread only.
template <class Self>
class RemoteConfigReader {
 public:
  using Outcome = platform::RemoteConfig::Outcome;

  static RemoteConfigState& State() {
    static RemoteConfigState state;
    return state;
  }

  /// Nothing in the game calls `InitSuccess`, `FetchDataNow`, `FetchComplete` or `FetchAndActivateAsync` yet.
  static bool InitSuccess() { return State().isInit; }
  static void RemoteConfigFirebaseInit() { State().Init(); }
  /// Takes the keys of the service's active configuration, which outlasts the run.
  static void ReloadFirebaseKeys() { State().ReloadKeys(); }
  static TaskHandle FetchData() { return State().Fetch(std::chrono::hours(6)); }
  static void FetchDataNow() { State().Fetch(std::chrono::seconds(0)); }
  static Routine FetchComplete(Outcome fetchTask) { return State().FetchComplete(fetchTask); }
  static Routine FetchAndActivateAsync(Outcome fetchTask) { return State().FetchAndActivate(fetchTask); }
  static void OnLoadConfig(const std::map<std::string, std::string>& /*Data*/) {}

  static std::string GetStringConfig(const std::string& key, const std::string& defaultValue) {
    return State().RemoteText(key).value_or(defaultValue);
  }
  static bool GetBoolConfig(const std::string& key, bool defaultValue) {
    return ParseRemoteBool(State().RemoteText(key)).value_or(defaultValue);
  }
  static float GetFloatConfig(const std::string& key, float defaultValue) {
    return ParseRemoteFloat(State().RemoteText(key)).value_or(defaultValue);
  }
  static int GetIntConfig(const std::string& key, int defaultValue) {
    return ParseRemoteInt(State().RemoteText(key)).value_or(defaultValue);
  }
  /// False, with an empty `result`, when there is no record. The caller includes the JSON library.
  template <class T>
  static bool GetJsonConfig(const std::string& key, T& result) {
    return ReadRecord(State().RemoteText(key), key, result);
  }

  // The same over the server-side map.

  /// Nothing in the game calls `PlayfabStringConfig`, `PlayfabFloatConfig`, `PlayfabIntConfig` or `GetTorvanJsonConfig`
  /// yet.
  static std::string PlayfabStringConfig(const std::string& key, const std::string& defaultValue) {
    return State().ServerText(key).value_or(defaultValue);
  }
  static bool PlayfabBoolConfig(const std::string& key, bool defaultValue) {
    return ParseRemoteNumberFlag(State().ServerText(key)).value_or(defaultValue);
  }
  static float PlayfabFloatConfig(const std::string& key, float defaultValue) {
    return ParseRemoteFloat(State().ServerText(key)).value_or(defaultValue);
  }
  static int PlayfabIntConfig(const std::string& key, int defaultValue) {
    return ParseRemoteInt(State().ServerText(key)).value_or(defaultValue);
  }
  template <class T>
  static bool PlayfabJsonConfig(const std::string& key, T& result) {
    return ReadRecord(State().ServerText(key), key, result);
  }
  template <class T>
  static bool GetTorvanJsonConfig(const std::string& key, T& result) {
    return PlayfabJsonConfig(key, result);
  }

 private:
  template <class T>
  static bool ReadRecord(const std::optional<std::string>& text, const std::string& key, T& result) {
    result = T{};
    return ReadRemoteJson(text, key, typeid(T), [&](const auto& json) { result = json.template get<T>(); });
  }
};

}  // namespace pelmora

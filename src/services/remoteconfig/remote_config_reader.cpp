/*
 * Fetches remote configuration, activates it and turns its texts into typed values. A fetch runs
 * from `RunFetch` through `FetchComplete` to `FetchAndActivate`, which refreshes the key set and
 * then raises `isFetchDone`. Reads go through `RemoteText` or `ServerText` and then a parser; an
 * empty optional from either makes the reader use its default.
 */
#include "services/remoteconfig/remote_config_reader.h"

#include <nlohmann/json.hpp>

#include "app/util/parse.h"
#include "engine/core/type_name.h"
#include "engine/io/unicode.h"

namespace pelmora {

using platform::RemoteConfig;
using Outcome = RemoteConfig::Outcome;

namespace {

std::string DateText(UtcTime time) { return FormatDateTime(ToLocal(time)); }

}  // namespace

// Absent text gives none, but empty text counts as false, so a key set to nothing overrides a
// default of true. Spaces are not trimmed: " true" gives none.
std::optional<bool> ParseRemoteBool(const std::optional<std::string>& text) {
  static const std::set<std::string> kTrue{"1", "true", "t", "yes", "y", "on"};
  static const std::set<std::string> kFalse{"0", "false", "f", "no", "n", "off", ""};
  if (!text) return std::nullopt;
  const std::string word = ToLower(*text);
  if (!kTrue.contains(word) && !kFalse.contains(word)) return std::nullopt;
  return kTrue.contains(word);
}

// "1" gives true and "2" gives false; text that is no number gives none, not false.
std::optional<bool> ParseRemoteNumberFlag(const std::optional<std::string>& text) {
  const std::optional<int> number = ParseRemoteInt(text);
  return number ? std::optional(*number == 1) : std::nullopt;
}

std::optional<int> ParseRemoteInt(const std::optional<std::string>& text) {
  return ParseNumber<int>(text.value_or(""));
}

std::optional<float> ParseRemoteFloat(const std::optional<std::string>& text) {
  const std::optional<float> number = ParseNumber<float>(text.value_or(""));
  // Infinity and NaN are refused, so they cannot reach the game's arithmetic and the default
  // applies.
  return number && std::isfinite(*number) ? number : std::nullopt;
}

bool ReadRemoteJson(const std::optional<std::string>& text, const std::string& key, const std::type_info& record,
                    const std::function<void(const nlohmann::json&)>& read) {
  if (!text || text->empty()) return false;
  try {
    // `read` runs inside the `try` too, so valid JSON of the wrong shape is also logged and gives
    // false.
    read(nlohmann::json::parse(*text));
    return true;
  } catch (const std::exception& error) {
    Log::Warning("GetJsonConfig {} , key {}, exception: {}", TypeName(record), key, error.what());
    return false;
  }
}

void RemoteConfigState::ReloadKeys() {
  const std::vector<std::string> keys = RemoteConfig::Instance().Keys();
  // Replaces the whole set, so a key that the service has dropped goes back to its default.
  firebaseRemoteKeys = {keys.begin(), keys.end()};
}

void RemoteConfigState::Init() {
  if (!std::exchange(isInit, true)) Log::Info("RemoteConfig configured and ready!");
}

TaskHandle RemoteConfigState::Fetch(std::chrono::seconds cacheExpiration) {
  return StartRoutine(this, RunFetch(cacheExpiration));
}

Routine RemoteConfigState::RunFetch(std::chrono::seconds cacheExpiration) {
  Log::Debug("Fetching data...");
  // The callback writes to a local of this routine, so it is tied to `waiting`, which lives in the
  // same frame.
  const Tracked waiting;
  std::optional<Outcome> outcome;
  RemoteConfig::Instance().Fetch(cacheExpiration, Owned(waiting, [&](Outcome given) { outcome = given; }));
  while (!outcome) co_await NextFrame();
  co_await FetchComplete(*outcome);
}

Routine RemoteConfigState::FetchComplete(Outcome fetchTask) {
  switch (fetchTask) {
    case Outcome::Cancelled: Log::Debug("Fetch canceled."); break;
    case Outcome::Faulted: Log::Debug("Fetch encountered an error."); break;
    case Outcome::Completed: Log::Debug("Fetch completed successfully!"); break;
  }
  // A cancelled or faulted fetch counts as ended at once. The service's status, not this outcome,
  // decides below whether to activate.
  if (fetchTask != Outcome::Completed) isFetchDone = true;

  const RemoteConfig::FetchInfo info = RemoteConfig::Instance().Info();
  if (info.status == RemoteConfig::FetchStatus::Success) {
    co_await FetchAndActivate(fetchTask);
    co_return;
  }
  if (info.status == RemoteConfig::FetchStatus::Pending) {
    Log::Debug("Latest Fetch call still pending.");
  } else if (info.failureReason == RemoteConfig::FailureReason::Throttled) {
    Log::Info("Fetch throttled until {}", DateText(info.throttledEndTime));
  } else if (info.failureReason == RemoteConfig::FailureReason::Error) {
    Log::Debug("Fetch failed for unknown reason");
  }
  isFetchDone = true;
}

Routine RemoteConfigState::FetchAndActivate(Outcome fetchTask) {
  const Tracked waiting;
  std::optional<Outcome> activation;
  RemoteConfig::Instance().FetchAndActivate(Owned(waiting, [&](Outcome given) { activation = given; }));
  while (!activation) co_await NextFrame();
  if (activation != Outcome::Completed) co_return;
  // The keys are renewed before the flag is raised, so code waiting for `isFetchDone` finds them.
  // After an unsuccessful fetch the old set stays.
  if (fetchTask == Outcome::Completed) ReloadKeys();
  isFetchDone = true;
  Log::Info("Remote data loaded and ready (last fetch time {}).", DateText(RemoteConfig::Instance().Info().fetchTime));
}

// The service is not asked about a key outside the set, even if it holds a value for it.
std::optional<std::string> RemoteConfigState::RemoteText(const std::string& key) const {
  return firebaseRemoteKeys.contains(key) ? RemoteConfig::Instance().Value(key) : std::nullopt;
}

std::optional<std::string> RemoteConfigState::ServerText(const std::string& key) const {
  const auto found = playfabConfig.find(key);
  return found == playfabConfig.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace pelmora

// Remote config from any web server: one address that answers one flat JSON object of texts.

#include "platform/remote_config.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/http.h"
#include "engine/io/store.h"
#include "platform/settings.h"

namespace platform {
namespace {

using namespace engine;
using Values = std::map<std::string, std::string>;

// Fetched values are stored apart from the active ones, so a fetch changes nothing that the game
// reads until they are activated.
constexpr StringKey kActive{"remote_config.active"};
constexpr StringKey kFetched{"remote_config.fetched"};
constexpr StringKey kFetchedFrom{"remote_config.fetched_from"};
constexpr const char* kFetchTime = "remote_config.fetch_time";

constexpr double kTimeout = 10;
constexpr std::size_t kMaxSize = 1 << 20;
constexpr int kTooManyRequests = 429;
constexpr std::chrono::minutes kThrottleTime{30};

/// A value written as a number, a flag or a record reads as its JSON text. None when `text` is not an object.
std::optional<Values> ParseValues(const std::string& text) {
  // Writing a value back out recurses once for each level.
  constexpr int kMaxDepth = 32;
  bool isTooDeep = false;
  // Returning false makes the parser drop that part and go on. The flag remembers it, because what
  // is left could still pass for a good object.
  const auto watchDepth = [&](int depth, auto, auto&) { return !(isTooDeep |= depth > kMaxDepth); };
  // The last argument turns a syntax error into a discarded value instead of an exception, and the
  // object check below then refuses it.
  const nlohmann::json json = nlohmann::json::parse(text, watchDepth, false);
  if (isTooDeep || !json.is_object()) return std::nullopt;
  Values values;
  for (const auto& [key, value] : json.items()) {
    // A null counts as a missing key. The text "a" is stored without its quotes, while 5 becomes
    // "5" and true becomes "true".
    if (!value.is_null()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return values;
}

UtcTime StoredFetchTime() {
  const Store::Value stored = Store::Get(kFetchTime).value_or(Store::Value());
  // A value of another type gives a null pointer here. That, a missing value and a negative count
  // all read as zero ticks.
  const std::int64_t* ticks = std::get_if<std::int64_t>(&stored);
  return UtcTime(Ticks(ticks ? std::max<std::int64_t>(*ticks, 0) : 0));
}

class WebRemoteConfig final : public RemoteConfig, public Tracked {
 public:
  void Fetch(std::chrono::seconds cacheExpiration, std::function<void(Outcome)> onDone) override {
    const std::string url = Settings::Current().hosts.remoteConfig;
    const Ticks age = Clock::UtcNow() - info_.fetchTime;
    // The stored values stand only for the address they came from. A negative age means that the
    // clock was set back, and leads to a new fetch. With an expiration of 60 seconds, an age of 59
    // is answered here and one of 60 is not.
    if (kFetchedFrom.Get() == url && age >= Ticks(0) && age < cacheExpiration) {
      // Clears an earlier failure but keeps the old time, or each cached answer would prolong the
      // cache.
      info_ = {.status = FetchStatus::Success, .fetchTime = info_.fetchTime};
      return onDone(Outcome::Completed);
    }
    info_.status = FetchStatus::Pending;
    Http::Send(this, {.url = url, .timeout = kTimeout, .maxBodySize = kMaxSize},
               [this, url, onDone](const HttpResponse& response) { onDone(Receive(url, response)); });
  }

  // Sends no request: it works on what `Fetch` stored last. If that does not parse, the active
  // values stay as they are.
  void FetchAndActivate(std::function<void(Outcome)> onDone) override {
    std::optional<Values> fetched = ParseValues(kFetched.Get());
    if (!fetched) return onDone(Outcome::Faulted);
    active_ = std::move(*fetched);
    kActive.Set(kFetched.Get());
    onDone(Outcome::Completed);
  }

  FetchInfo Info() const override { return info_; }

  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    for (const auto& [key, value] : active_) keys.push_back(key);
    return keys;
  }

  std::optional<std::string> Value(const std::string& key) const override {
    const auto found = active_.find(key);
    return found == active_.end() ? std::nullopt : std::optional(found->second);
  }

 private:
  Outcome Receive(const std::string& url, const HttpResponse& response) {
    // On failure the stored values, their address and their time are left alone, so an earlier
    // fetch can still be activated.
    const std::optional<Values> values = response.IsSuccess() ? ParseValues(response.body) : std::nullopt;
    if (!values) {
      Log::Warning("Remote config: {}", response.IsSuccess() ? "the answer is not a JSON object" : response.error);
      info_.status = FetchStatus::Failure;
      info_.failureReason = response.status == kTooManyRequests ? FailureReason::Throttled : FailureReason::Error;
      info_.throttledEndTime = Clock::UtcNow() + kThrottleTime;
      return response.failure == HttpFailure::Aborted ? Outcome::Cancelled : Outcome::Faulted;
    }
    info_ = {.status = FetchStatus::Success, .fetchTime = Clock::UtcNow()};
    // Written from the parsed values, so nulls are gone and nested records are already texts when
    // this is read back.
    kFetched.Set(nlohmann::json(*values).dump());
    kFetchedFrom.Set(url);
    Store::Set(kFetchTime, info_.fetchTime.time_since_epoch().count());
    return Outcome::Completed;
  }

  Values active_ = ParseValues(kActive.Get()).value_or(Values());
  // Read from the store, so the cache also holds across a restart.
  FetchInfo info_{.fetchTime = StoredFetchTime()};
};

}  // namespace

RemoteConfig& RemoteConfig::Instance() { return World::Current().State<WebRemoteConfig>(); }

}  // namespace platform

/*
 * Talks to the game's back end, with one JSON request over HTTP for each public method. They all
 * go through `Send`, which adds the session ticket, checks the answer and picks the callback. A
 * reader first turns the answer into plain values and returns an action that delivers them, so bad
 * data becomes an error before any result callback runs. A login's reader also stores the ticket
 * that later calls carry.
 */
#include "platform/backend.h"

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/http.h"
#include "platform/settings.h"

namespace platform {
using engine::Action;
using engine::Call;
using nlohmann::json;
namespace {

constexpr double kTimeoutSeconds = 15;
constexpr std::size_t kMaxAnswerSize = 4 * engine::kMegabyte;
constexpr int kStatusNotLoggedIn = 401;

// The type is checked because the JSON library also iterates over an object's values, and over a
// lone number or text as a single item, so a wrong answer could pass for a list.
const json& List(const json& object, const char* name) {
  const json& list = object.at(name);
  if (!list.is_array()) throw std::invalid_argument(name);
  return list;
}

// Missing members get defaults, but one of the wrong type, null included, throws and fails the
// whole answer.
PlayerProfile ReadProfile(const json& source) {
  PlayerProfile profile{source.value("displayName", ""), source.value("avatarUrl", "")};
  if (!source.contains("locations")) return profile;
  for (const json& location : List(source, "locations")) {
    profile.locations.push_back(CountryOfCode(location.value("country", "")));
  }
  return profile;
}

// Every member is required, so one incomplete entry rejects the page instead of leaving a gap in
// it.
LeaderboardPage ReadPage(const json& answer) {
  LeaderboardPage page{.version = answer.at("version")};
  for (const json& entry : List(answer, "entries")) {
    page.entries.push_back(
        {entry.at("playerId"), entry.at("value"), entry.at("position"), ReadProfile(entry.at("profile"))});
  }
  return page;
}

Backend::UserData ReadUserData(const json& answer) {
  Backend::UserData data;
  // Unwraps each record: {"data": {"playerData": {"value": "text"}}} becomes "playerData" with
  // "text". A key absent from the answer stays absent here, which is how callers learn that
  // nothing is stored.
  for (const auto& [key, record] : answer.at("data").get_ref<const json::object_t&>()) data[key] = record.at("value");
  return data;
}

template <class T>
auto ReaderOf(T (*read)(const json&), Backend::OnResult<T> onResult) {
  return [read, onResult](const json& answer) -> Action {
    // `read` runs while this action is being built, inside the `try` of `Send`; the action itself
    // only hands over the finished result.
    return [onResult, result = read(answer)] { Call(onResult, result); };
  };
}

auto ReaderOf(Backend::OnDone onDone) {
  // The content is ignored, yet `Send` still parses the body first, so a success with an empty
  // body counts as malformed.
  return [onDone](const json&) { return onDone; };
}

}  // namespace

Country PlayerProfile::FirstCountry() const {
  // Falls back both when there are no locations and when the first one's code is unknown; later
  // locations are not tried.
  return locations.empty() ? Country::UnitedStates : locations.front().value_or(Country::UnitedStates);
}

void Backend::LoginWithCustomId(const std::string& customId, OnResult<LoginResult> onResult, OnError onError) {
  Send("login", {{"customId", customId}, {"createAccount", true}}, SessionReader(onResult), onError);
}

void Backend::LoginWithSocial(const std::string& accessToken, OnResult<LoginResult> onResult, OnError onError) {
  Send("login-social", {{"accessToken", accessToken}}, SessionReader(onResult), onError);
}

void Backend::LinkSocial(const std::string& accessToken, bool isForced, OnDone onDone, OnError onError) {
  Send("link-social", {{"accessToken", accessToken}, {"force", isForced}}, ReaderOf(onDone), onError);
}

void Backend::GetUserData(const std::vector<std::string>& keys, OnResult<UserData> onResult, OnError onError) {
  Send("get-data", {{"keys", keys}}, ReaderOf(ReadUserData, onResult), onError);
}

void Backend::UpdateUserData(const UserData& data, DataPermission permission, OnDone onDone, OnError onError) {
  const char* permissionName = permission == DataPermission::Private ? "private" : "public";
  Send("set-data", {{"data", data}, {"permission", permissionName}}, ReaderOf(onDone), onError);
}

void Backend::UpdateDisplayName(const std::string& name, OnDone onDone, OnError onError) {
  Send("set-name", {{"displayName", name}}, ReaderOf(onDone), onError);
}

void Backend::UpdateAvatarUrl(const std::string& url, OnDone onDone, OnError onError) {
  Send("set-avatar", {{"avatarUrl", url}}, ReaderOf(onDone), onError);
}

void Backend::UpdateStatistics(const std::vector<StatisticUpdate>& updates, OnDone onDone, OnError onError) {
  json statistics = json::array();
  for (const StatisticUpdate& update : updates) {
    statistics.push_back({{"name", update.name}, {"value", update.value}});
    // Left out when unset, instead of being sent as null.
    if (update.version) statistics.back()["version"] = *update.version;
  }
  Send("update-statistics", {{"statistics", statistics}}, ReaderOf(onDone), onError);
}

void Backend::GetLeaderboard(const std::string& statistic, int start, int count, OnResult<LeaderboardPage> onResult,
                             OnError onError) {
  Send("get-leaderboard", {{"statistic", statistic}, {"start", start}, {"count", count}}, ReaderOf(ReadPage, onResult),
       onError);
}

void Backend::GetLeaderboardAroundPlayer(const std::string& statistic, const std::string& playerId, int count,
                                         OnResult<LeaderboardPage> onResult, OnError onError) {
  Send("get-leaderboard-around", {{"statistic", statistic}, {"playerId", playerId}, {"count", count}},
       ReaderOf(ReadPage, onResult), onError);
}

Backend::Reader Backend::SessionReader(OnResult<LoginResult> onResult) {
  return [this, onResult](const json& answer) -> Action {
    LoginResult result{answer.at("playerId"), answer.at("newlyCreated")};
    if (answer.contains("profile")) result.profile = ReadProfile(answer.at("profile"));
    // Stored after the other members have been read, so a malformed answer leaves the old ticket
    // in place, and before the returned action runs, so a login callback can already make calls
    // that need the session.
    ticket_ = answer.at("ticket");
    return [onResult, result] { Call(onResult, result); };
  };
}

void Backend::Send(const char* call, const json& request, Reader read, OnError onError) {
  // Text that is not valid UTF-8, in a display name for example, would make `dump` throw; with
  // `replace` the bad bytes become replacement characters and the request still goes out.
  engine::HttpOptions options{.url = Settings::Current().hosts.backend + "/backend/" + call,
                              .method = "POST",
                              .headers = {{"Content-Type", "application/json"}},
                              .body = request.dump(-1, ' ', false, json::error_handler_t::replace),
                              .timeout = kTimeoutSeconds,
                              .maxBodySize = kMaxAnswerSize};
  if (IsLoggedIn()) options.headers.emplace_back("Authorization", "Bearer " + ticket_);

  const auto onAnswer = [this, read, onError, sentTicket = ticket_](const engine::HttpResponse& response) {
    // Status 0 means that no HTTP answer came, so there is no body to parse.
    if (response.status == 0) return Call(onError, BackendError{BackendError::kConnectionError, response.error});
    // Only the ticket that was refused is dropped. If a call left with ticket A and a login has
    // since brought B, a late 401 for A must not end the session of B.
    if (response.status == kStatusNotLoggedIn && ticket_ == sentTicket) ticket_.clear();
    Action then;
    std::optional<BackendError> error;
    try {
      const json answer = json::parse(response.body);
      if (response.IsSuccess()) {
        then = read(answer);
      } else {
        error = {answer.at("error").at("code"), answer.at("error").at("message")};
      }
    } catch (const std::exception&) {
      // Also reached when an error page is not JSON: a 502 with an HTML body reports the HTTP
      // error, while a 200 that cannot be read reports "Malformed answer".
      error = {BackendError::kUnknownError, response.IsSuccess() ? "Malformed answer" : response.error};
    }
    // Outside the try, so that a failing callback is not taken for a bad answer.
    error ? Call(onError, *error) : Call(then);
  };
  engine::Http::Send(this, std::move(options), onAnswer);
}

}  // namespace platform

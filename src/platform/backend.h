#pragma once

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "platform/country.h"

namespace platform {

struct BackendError {
  static constexpr int kConnectionError = 2;
  static constexpr int kAccountAlreadyLinked = 1011;
  static constexpr int kUnknownError = 1039;

  int code = kUnknownError;
  std::string message;
};

struct PlayerProfile {
  std::string displayName;
  std::string avatarUrl;
  /// Each location's country, where it is known.
  std::vector<std::optional<Country>> locations;

  /// That of the first location, else the United States.
  Country FirstCountry() const;
};

struct LoginResult {
  std::string playerId;
  bool isNewlyCreated = false;
  std::optional<PlayerProfile> profile;
};

struct StatisticUpdate {
  std::string name;
  int value = 0;
  /// With one, the update is refused unless that is the statistic's current version.
  std::optional<int> version;
};

struct LeaderboardEntry {
  std::string playerId;
  int value = 0;
  /// From 0.
  int position = 0;
  PlayerProfile profile;
};

struct LeaderboardPage {
  std::vector<LeaderboardEntry> entries;
  int version = 0;
};

enum class DataPermission { Private, Public };

/// A client of the game back-end (docs/backend.md), holding one session. Main thread only. Every call ends in exactly
/// one of its two callbacks, in a later frame, unless the client is gone by then; either may be empty.
class Backend : public engine::Tracked {
 public:
  using UserData = std::map<std::string, std::string>;
  template <class T>
  using OnResult = std::function<void(const T&)>;
  using OnDone = engine::Action;
  using OnError = OnResult<BackendError>;

  /// From a successful login until the back-end no longer knows its ticket.
  bool IsLoggedIn() const { return !ticket_.empty(); }

  /// Creates the account when there is none.
  void LoginWithCustomId(const std::string& customId, OnResult<LoginResult> onResult, OnError onError);
  /// Never creates one.
  void LoginWithSocial(const std::string& accessToken, OnResult<LoginResult> onResult, OnError onError);
  void LinkSocial(const std::string& accessToken, bool isForced, OnDone onDone, OnError onError);

  /// Keys that are not stored are absent from the result.
  void GetUserData(const std::vector<std::string>& keys, OnResult<UserData> onResult, OnError onError);
  void UpdateUserData(const UserData& data, DataPermission permission, OnDone onDone, OnError onError);
  void UpdateDisplayName(const std::string& name, OnDone onDone, OnError onError);
  void UpdateAvatarUrl(const std::string& url, OnDone onDone, OnError onError);

  void UpdateStatistics(const std::vector<StatisticUpdate>& updates, OnDone onDone, OnError onError);
  void GetLeaderboard(const std::string& statistic, int start, int count, OnResult<LeaderboardPage> onResult,
                      OnError onError);
  /// Empty when the player is not ranked.
  void GetLeaderboardAroundPlayer(const std::string& statistic, const std::string& playerId, int count,
                                  OnResult<LeaderboardPage> onResult, OnError onError);

 private:
  /// Reads an answer, throwing when it is malformed, and gives what is then to be done.
  using Reader = std::function<engine::Action(const nlohmann::json&)>;

  Reader SessionReader(OnResult<LoginResult> onResult);
  void Send(const char* call, const nlohmann::json& request, Reader read, OnError onError);

  std::string ticket_;
};

}  // namespace platform

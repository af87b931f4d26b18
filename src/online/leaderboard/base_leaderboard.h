#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/prelude.h"
#include "platform/backend.h"

namespace pelmora {

/// One row of a leaderboard.
struct LeaderboardElement {
  std::string PlayfabId;
  /// Written by another player: plain text of any length and content.
  std::string DisplayName;
  std::string AvatarUrl;
  platform::Country CountryCode = platform::Country::UnitedStates;
  int Point = 0;
  /// From 0.
  int Ranking = 0;
};

/// Posts a local total as one of the back-end's statistics, and reads that statistic's ranking. The statistic has a
/// version for each season, and the total is stored with the version it belongs to. Every callback may be empty.
class BaseLeaderboard : public Component {
 public:
  using Rows = std::vector<LeaderboardElement>;
  /// Without a record when it was the read before the post that failed.
  using OnError = std::function<void(const std::optional<platform::BackendError>&)>;

  /// The versions that are not the back-end's.
  static constexpr int kUnknownVersion = -1;
  static constexpr int kNeverPosted = -2;

  /// The player's own row and its neighbours; empty while the player is not ranked.
  std::optional<LeaderboardElement> SelfData;
  std::optional<Rows> aroundSelfData;

  /// The top list, as last published.
  const Rows& Leaderboard() const { return _leaderboard; }
  void SetLeaderboard(Rows rows);

  virtual int LeaderboardVersion() const = 0;
  virtual void SetLeaderboardVersion(int version) = 0;
  virtual std::string LeaderboardName() const = 0;

  /// Posts the total, logging in if need be. Unless it is forced, an unknown version is learnt by a read first.
  void SyncPointWithServer(Action onComplete, OnError onError, bool isForceSync = false);
  /// Reads the leaderboard. Before a login it only starts one, and fails at once.
  void FetchLeaderboardData(Action onSuccess, Action onFail);
  void GetFromPlayfab(Action onSuccess, Action onFail);
  /// Puts the profile's name into the player's own rows, without publishing them again.
  void OnUserRename();

 protected:
  virtual int LocalPoint() const = 0;
  virtual void SetLocalPoint(int point) = 0;
  virtual void OnLeaderboardUpdate() = 0;

 private:
  void RequestPointUpdate(Action onComplete, OnError onError);
  void OnTopEntriesResult(const platform::LeaderboardPage& top, Action onSuccess);
  void OnAroundPlayerResult(const platform::LeaderboardPage& around);

  Rows _leaderboard;
};

}  // namespace pelmora

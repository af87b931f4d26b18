/*
 * Reads a ranking in two requests and settles the local total against it. The top list comes first
 * and may move the stored version on; the rows around the player then decide whether the local
 * total is posted or replaced by the server's. The new top list is published only when the second
 * request has answered or failed. A post that finds the version unknown goes through this same
 * read first, and then posts by force.
 */
#include "online/leaderboard/base_leaderboard.h"

#include <algorithm>

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "online/sync/sync_controller.h"
#include "platform/device.h"

namespace pelmora {
using platform::BackendError;
using platform::LeaderboardPage;
namespace {

constexpr int kTopCount = 100, kAroundCount = 5;

SyncController& Sync() { return *GameController::Instance()->syncController; }

BaseLeaderboard::Rows RowsOf(const LeaderboardPage& page) {
  BaseLeaderboard::Rows rows;
  for (const platform::LeaderboardEntry& entry : page.entries) {
    const platform::PlayerProfile& profile = entry.profile;
    rows.push_back(
        {entry.playerId, profile.displayName, profile.avatarUrl, profile.FirstCountry(), entry.value, entry.position});
  }
  return rows;
}

auto FindOwnRow(BaseLeaderboard::Rows& rows) {
  return std::ranges::find(rows, UseProfile::PlayFabId(), &LeaderboardElement::PlayfabId);
}

}  // namespace

void BaseLeaderboard::SetLeaderboard(Rows rows) {
  _leaderboard = std::move(rows);
  OnLeaderboardUpdate();
}

void BaseLeaderboard::SyncPointWithServer(Action onComplete, OnError onError, bool isForceSync) {
  // Catches only what is thrown during this call itself; a failure reported later comes through
  // the callbacks.
  try {
    if (LeaderboardVersion() == kUnknownVersion && !isForceSync) {
      // Forced, so that a back-end whose answer leaves the version unknown cannot make this go round for ever.
      FetchLeaderboardData(Owned(this, [=, this] { SyncPointWithServer(onComplete, onError, true); }),
                           [onError] { Call(onError, std::nullopt); });
    } else if (Sync().backend.IsLoggedIn()) {
      RequestPointUpdate(onComplete, onError);
    } else {
      Sync().Login(Owned(this, [=, this] { RequestPointUpdate(onComplete, onError); }), [onError] {
        Call(onError, BackendError{BackendError::kUnknownError, "Login Error When Sync Point"});
      });
    }
  } catch (const std::exception& failure) {
    Call(onError, BackendError{BackendError::kUnknownError, failure.what()});
  }
}

void BaseLeaderboard::RequestPointUpdate(Action onComplete, OnError onError) {
  // The total and its version are read only now, after any login, so the post carries their
  // present values.
  platform::StatisticUpdate update{LeaderboardName(), LocalPoint()};
  if (LeaderboardVersion() != kNeverPosted) update.version = LeaderboardVersion();
  Sync().UpdateLeaderboardPoint(std::move(onComplete), std::move(onError), {update});
}

void BaseLeaderboard::FetchLeaderboardData(Action onSuccess, Action onFail) {
  if (!platform::Device::IsReachable()) return Call(onFail);
  if (Sync().backend.IsLoggedIn()) return GetFromPlayfab(std::move(onSuccess), std::move(onFail));
  Sync().Login(nullptr, nullptr);
  Call(onFail);
}

void BaseLeaderboard::GetFromPlayfab(Action onSuccess, Action onFail) {
  Sync().backend.GetLeaderboard(
      LeaderboardName(), 0, kTopCount,
      Owned(this, [=, this](const LeaderboardPage& top) { OnTopEntriesResult(top, onSuccess); }),
      [onFail](const BackendError&) { Call(onFail); });
}

void BaseLeaderboard::OnTopEntriesResult(const LeaderboardPage& top, Action onSuccess) {
  // With version 3 held and 4 received, the total becomes 0 and 4 is stored. With -1 or -2 held,
  // the total is kept and only the version changes.
  if (LeaderboardVersion() < top.version) {
    // A total that belongs to no season yet joins this one; only that of an earlier season starts again.
    if (LeaderboardVersion() >= 0) SetLocalPoint(0);
    SetLeaderboardVersion(top.version);
  }
  // The rows are captured by value, because the second request may answer after `top` is gone.
  const auto publish = [this, rows = RowsOf(top), onSuccess] {
    SetLeaderboard(rows);
    Call(onSuccess);
  };
  const auto onAround = [this, publish](const LeaderboardPage& around) {
    OnAroundPlayerResult(around);
    publish();
  };
  // A failure here costs only the player's surroundings: the top list is still published, and
  // `SelfData` keeps its former value.
  Sync().backend.GetLeaderboardAroundPlayer(LeaderboardName(), UseProfile::PlayFabId(), kAroundCount,
                                            Owned(this, onAround),
                                            Owned(this, [publish](const BackendError&) { publish(); }));
}

void BaseLeaderboard::OnAroundPlayerResult(const LeaderboardPage& around) {
  SelfData.reset();
  aroundSelfData.reset();
  Rows rows = RowsOf(around);
  if (const auto own = FindOwnRow(rows); own != rows.end()) {
    SelfData = *own;
    rows.erase(own);
    aroundSelfData = std::move(rows);
  }

  const bool isSameSeason = around.version == LeaderboardVersion();
  // In the same season a ranked player's total is posted whatever it is. Across seasons it must
  // beat the row's: against 50, a total of 80 is posted, while 30 is replaced by 50. An unranked
  // player posts only a total above 0 in the same season, and otherwise goes back to 0.
  const bool shouldPost = SelfData ? isSameSeason || LocalPoint() > SelfData->Point : isSameSeason && LocalPoint() > 0;
  if (shouldPost) {
    // Forced, as an unforced post with the version still unknown would read again and come back
    // here.
    SyncPointWithServer(nullptr, nullptr, true);
  } else {
    SetLocalPoint(SelfData ? SelfData->Point : 0);
  }
  // Stored last, since the season test above needs the version held until now.
  SetLeaderboardVersion(around.version);
}

void BaseLeaderboard::OnUserRename() {
  const auto renameIn = [](Rows& rows) {
    if (const auto own = FindOwnRow(rows); own != rows.end()) own->DisplayName = UseProfile::DisplayName();
  };
  if (SelfData) SelfData->DisplayName = UseProfile::DisplayName();
  renameIn(_leaderboard);
  if (aroundSelfData) renameIn(*aroundSelfData);
}

}  // namespace pelmora

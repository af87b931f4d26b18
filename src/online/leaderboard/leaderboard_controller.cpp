/*
 * Makes the first post while the stored version is kNeverPosted. The callback then stores
 * kUnknownVersion, so later calls of Init do nothing.
 */
#include "online/leaderboard/leaderboard_controller.h"

namespace pelmora {

void LeaderboardController::Init() {
  if (iqLeaderboard->LeaderboardVersion() != BaseLeaderboard::kNeverPosted) return;
  iqLeaderboard->SyncPointWithServer(Owned(this, &LeaderboardController::OnFirstPointSync), nullptr, true);
}

void LeaderboardController::OnFirstPointSync() {
  iqLeaderboard->SetLeaderboardVersion(BaseLeaderboard::kUnknownVersion);
}

}  // namespace pelmora

#pragma once

// Versioned statistics and their rankings. A player's highest value stands; of equal values, the earlier is ahead.

#include "server/backend/call.h"

namespace server::backend {

Json UpdateStatistics(const Call& call);
Json GetLeaderboard(const Call& call);
Json GetLeaderboardAround(const Call& call);

/// Begins the statistic's next version, with nobody ranked.
void StartSeason(Database& database, const std::string& statistic);
/// Leaves exactly `count` made-up players, all ranked on the IQ leaderboard.
void SetSamplePlayers(Database& database, int count);

}  // namespace server::backend

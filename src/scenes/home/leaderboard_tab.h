#pragma once

#include "app/prelude.h"

namespace pelmora {

class LeaderboardElementUI;

/// Fills `tab`, which must not be active yet, with the leaderboard: the podium, the list and the player's own row.
void BuildLeaderboardTab(Ref<Object> tab);

/// One player on a small upright card, to stand beside others. The player's own is teal.
Ref<LeaderboardElementUI> BuildPlayerCard(Ref<Object> parent, std::string name, bool isOwn);

void RegisterPopupRename();

}  // namespace pelmora

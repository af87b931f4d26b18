#pragma once

#include "app/prelude.h"

namespace pelmora {

/// Fills `tab`, which must not be active yet, with the leaderboard: the podium, the list and the player's own row.
void BuildLeaderboardTab(Ref<Object> tab);

void RegisterPopupRename();

}  // namespace pelmora

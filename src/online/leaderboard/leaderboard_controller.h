#pragma once

#include "online/leaderboard/iq_leaderboard.h"

namespace pelmora {

/// Holds the leaderboard on the app root, so that its rows outlast the scenes.
class LeaderboardController : public Component {
 public:
  Ref<IqLeaderboard> iqLeaderboard;

  /// Makes the first post of an account that was created in an earlier run.
  void Init();
  /// Nothing in the game calls it yet.
  void OnUserRename() { iqLeaderboard->OnUserRename(); }

 private:
  void OnFirstPointSync();
};

}  // namespace pelmora

#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace pelmora {

class DriveProcess;

/// All that a player has earned, as the store holds it.
struct Progress {
  /// Runs no frame, so it can read what a kill left before the game starts on it.
  static Progress Read(DriveProcess& game);

  /// By level id, in the order of their placing.
  std::map<int, std::vector<int>> pieces;
  /// The levels ever won, and those of them that no replay has reset.
  std::set<int> won, finished;
  /// The boards that carry the won marker, which their cards and the quests go by.
  std::set<int> marked;
  int unlockedLevel = 1, unlockedChapter = 0;
  int points = 0, tokens = 0, hints = 0;
  std::optional<engine::DateTime> giftClaimed;
  bool isQuestClaimed = false;

  bool operator==(const Progress&) const = default;
  std::string ToString() const;
};

/// Throws unless the points, the tokens and the open levels are exactly what the wins are worth.
void CheckBalance(const Progress& progress);

/// Throws unless play can lead from one to the other, with so many presses that might have spent a hint.
void CheckStep(const Progress& before, const Progress& after, int presses);

}  // namespace pelmora

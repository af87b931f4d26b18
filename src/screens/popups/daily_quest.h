#pragma once

#include "app/prelude.h"

namespace pelmora {

/// The daily quests.
class DailyQuest : public Component {
 public:
  /// At the first win of a level.
  static void OnLevelCompleted() { Log::Info("Level completed ! [DAILY-QUEST CALL]"); }
};

}  // namespace pelmora

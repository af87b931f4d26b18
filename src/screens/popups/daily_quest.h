#pragma once

#include <string>
#include <vector>

#include "app/prelude.h"

namespace pelmora {

/// One day's quest.
struct DailyQuestSingleData {
  int numberOfClearLevels = 0;
  int numberOfClearLevelsEditorChoice = 0;
  /// Paid as hints.
  int coinRewardAmount = 0;
};

/// The quest days, in rotation.
struct DailyQuestData {
  std::vector<DailyQuestSingleData> AllDailyQuestSingleDatas;

  static DailyQuestData Week();
};

/// Knows which quest day it is. It lives on the app root and turns the day at the first launch that comes 24 hours
/// or more after the last turn. The wins are counted in the profile.
class DailyQuest : public Component {
 public:
  DailyQuestData dailyQuestData = DailyQuestData::Week();

  void Init();
  /// All zeros when the table is empty.
  DailyQuestSingleData GetTodayQuest() const;
  int GetTodayCoinReward() const { return GetTodayQuest().coinRewardAmount; }
  /// For the first win of a level.
  static void OnLevelCompleted();

 private:
  void Start() override { Init(); }
  /// `day` when the table has it, else the first.
  int DayInTable(int day) const;

  int currentDay = 0;
};

/// What the gift says to a player who still has so many pictures of each kind to win. It has colour markup.
std::string QuestReminder(int normalLeft, int editorChoiceLeft);

}  // namespace pelmora

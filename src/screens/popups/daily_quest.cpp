/*
 * Turns the quest day, adds a win's coins to the pig bank and words the reminder. `Init` reads the
 * stored day and, once a day has passed since the last turn, clears the day's wins and claim,
 * moves on and stores the new day and time.
 */
#include "screens/popups/daily_quest.h"

#include "app/use_profile.h"
#include "engine/core/saturating.h"
#include "screens/home/pelmora_event_data.h"

namespace pelmora {
namespace {

constexpr std::chrono::hours kQuestDay{24};
constexpr int kPigBankCoinsPerWin = 40;

std::string PicturesLeft(int count, const char* collection) {
  if (count < 1) return "";
  return count == 1 ? fmt::format(" 1 picture {} ", collection) : fmt::format("{} pictures {} ", count, collection);
}

}  // namespace

DailyQuestData DailyQuestData::Week() {
  // The last entry asks for 4 normal wins and 2 editor's choice wins, and pays 5 hints.
  return {{{3, 1, 3}, {2, 1, 2}, {3, 1, 3}, {2, 1, 2}, {3, 1, 3}, {2, 2, 4}, {4, 2, 5}}};
}

int DailyQuest::DayInTable(int day) const {
  // This also makes the rotation wrap: after day 6 comes 7, which is outside the table and becomes
  // 0.
  return day >= 0 && day < std::ssize(dailyQuestData.AllDailyQuestSingleDatas) ? day : 0;
}

void DailyQuest::Init() {
  currentDay = DayInTable(UseProfile::CurrentDayDailyQuest());
  const DateTime lastTurn = UseProfile::LastTimeOnline();
  // Counts elapsed hours, not dates: after a turn at 20:00, a launch at 19:00 the next day changes
  // nothing. A clock set back gives a negative difference and changes nothing either.
  if (Clock::Now() - lastTurn < kQuestDay) return Log::Debug("Same day, nothing change [DAILY-QUEST]");

  Log::Debug("New day, reset");
  UseProfile::SetIsClaimDailyQuestRewardToday(false);
  UseProfile::SetCurrentTodayCompletedLevels(0);
  UseProfile::SetCurrentTodayCompletedLevelsEditorChoice(0);
  // One step however long the player was away.
  currentDay = DayInTable(currentDay + 1);
  UseProfile::SetCurrentDayDailyQuest(currentDay);
  UseProfile::SetLastTimeOnline(Clock::Now());
}

DailyQuestSingleData DailyQuest::GetTodayQuest() const {
  const auto& days = dailyQuestData.AllDailyQuestSingleDatas;
  // `DayInTable` gives 0 even for an empty table, so emptiness has to be tested first.
  return days.empty() ? DailyQuestSingleData{} : days[DayInTable(currentDay)];
}

void DailyQuest::OnLevelCompleted() {
  Log::Debug("Level completed ! [DAILY-QUEST CALL]");
  PelmoraEventData& event = PelmoraEventData::Get();
  event.PigBank_CurrentCoin = SaturatingAdd(event.PigBank_CurrentCoin, kPigBankCoinsPerWin);
  event.FlushData();
}

std::string QuestReminder(int normalLeft, int editorChoiceLeft) {
  // Counts of 2 and 0 give "Finish 2 pictures Main to", without "and", since `PicturesLeft`
  // returns nothing for a count below 1. Each part brings its own trailing space.
  return "Finish " + PicturesLeft(normalLeft, "Main") + (normalLeft >= 1 && editorChoiceLeft >= 1 ? " and " : "") +
         PicturesLeft(editorChoiceLeft, "Special") + "to recive <color=#F31D34> Gifts </color>";
}

}  // namespace pelmora

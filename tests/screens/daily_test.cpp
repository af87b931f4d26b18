/*
 * Checks the features of the home screen that turn with the day: the gift, the quest card with its
 * reminder and reward, and the coin record. Plain tests call the rules directly with fixed input,
 * while the fixture's tests tap through the running game and then read the profile or the texts on
 * show. Days pass by moving the game's clock, and the home scene is loaded again where it has to
 * take up a changed state. The last test runs the game as a process of its own.
 */
#include "game_support/drive_process.h"
#include "home_test.h"
#include "screens/home/pelmora_event_data.h"
#include "screens/home/ui_home_scene.h"
#include "screens/popups/daily_quest.h"
#include "screens/popups/popup_daily_reward.h"

namespace pelmora {
namespace {

constexpr double kHour = 3600;

TEST(DailyGiftRule, TurnsAtMidnightAndNotBackward) {
  const DateTime claim = *ParseDateTime("2026-03-01T23:59:00");
  // The calendar date decides, not the hours passed: 59 seconds after the claim nothing is due,
  // while one second later the date has changed and the gift is.
  EXPECT_FALSE(IsDailyGiftDue(claim, *ParseDateTime("2026-03-01T23:59:59")));
  EXPECT_TRUE(IsDailyGiftDue(claim, *ParseDateTime("2026-03-02T00:00:00")));
  // A claim dated later than now is not due, so setting the date back earns no second gift.
  EXPECT_FALSE(IsDailyGiftDue(claim, *ParseDateTime("2026-02-20T12:00:00")));
}

TEST(QuestReminder, NamesOnlyWhatIsLeft) {
  const std::string end = "to recive <color=#F31D34> Gifts </color>";
  EXPECT_EQ(QuestReminder(2, 1), "Finish 2 pictures Main  and  1 picture Special " + end);
  EXPECT_EQ(QuestReminder(0, 1), "Finish  1 picture Special " + end);
  // A count below zero drops out of the sentence just as a zero does.
  EXPECT_EQ(QuestReminder(1, -2), "Finish  1 picture Main " + end);
}

TEST(PelmoraEventData, AnUnreadableRecordIsANewOne) {
  // In the last text one field of the wrong type drops the whole record: the readable 5 gives way
  // to the default of 1000.
  for (const char* text : {"", "{", "[1]", R"({"PigBank_MaxCoin": 5, "PigBank_CurrentCoin": "many"})"}) {
    const PelmoraEventData data = PelmoraEventData::Parse(text);
    EXPECT_EQ(data.PigBank_MaxCoin, 1000) << text;
    EXPECT_EQ(data.PigBank_CurrentCoin, 0) << text;
  }
}

class Daily : public HomeTest {
 protected:
  void ShowQuestCard() {
    // The carousel turns by its own timer, so the page is waited for, and then the slide. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(drive->WaitUntil([] { return UIHomeScene::instance->carousel->CurrentPage() == 1; }));
    drive->Wait(0.6);
  }
};

TEST_F(Daily, TheGiftPaysOnceADay) {
  StartAtHome();
  const int hints = UseProfile::Hint();
  Press("dailyGiftButton");
  drive->Tap("btnClaimX2");
  EXPECT_EQ(Notice(), "No video at the moment!");
  EXPECT_EQ(UseProfile::Hint(), hints);

  // The reference is taken before the claim, so that GetGift can be called once more on the same
  // popup; the count of hints + 1 shows that this call pays nothing.
  const Ref<PopupDailyReward> box = PopupDailyReward::instance;
  drive->Tap("btnClaimX1");
  box->GetGift(2);
  EXPECT_EQ(UseProfile::Hint(), hints + 1);
  EXPECT_EQ(TextOf("dailyRewardDescText"), "Log in tomorrow to receive the gift");

  Reopen();
  Press("dailyGiftButton");
  EXPECT_FALSE(IsShown("PopupDailyReward"));
  // Fourteen hours are less than a day but enough here, because the date has changed.
  Clock::SkipDate(14 * kHour);
  Reopen();
  Press("dailyGiftButton");
  Press("btnClaimX1");
  EXPECT_EQ(UseProfile::Hint(), hints + 2);
}

TEST_F(Daily, StoredNumbersAtTheLimitsOfTheirTypesStayThere) {
  constexpr int kMost = std::numeric_limits<int>::max();
  Launch();
  Store::SetInt("item_hint", kMost);
  Store::SetString("syncDataVersion", std::to_string(std::numeric_limits<std::int64_t>::max()));
  StartAtHome();
  Store::SetInt("CURRENT_LEVEL_PLAY_1", kMost);
  Press("btnTab0");
  // Three tokens for each of so many levels would not fit an int; the text expected is 2147483641.
  EXPECT_EQ(TextOf("txtJigsaw"), fmt::format("x{}", kMost - 6)) << "three tokens for each level passed";
  Press("btnTab1");
  Press("dailyGiftButton");
  Press("btnClaimX1");
  EXPECT_EQ(UseProfile::Hint(), kMost);
  EXPECT_EQ(UseProfile::DataVersion(), std::numeric_limits<std::int64_t>::max());
}

TEST_F(Daily, AVideoDoublesTheGift) {
  Launch(kWithAds);
  StartAtHome();
  const int hints = UseProfile::Hint();
  Press("dailyGiftButton");
  // WatchVideo taps the button twice, so hints + 2 also shows that one video pays once.
  WatchVideo("btnClaimX2");
  EXPECT_EQ(UseProfile::Hint(), hints + 2);
  EXPECT_FALSE(IsShown("PopupDailyReward"));
}

TEST_F(Daily, TheQuestGiftRemindsThenPaysOnce) {
  Launch();
  // Five wins exceed the quest's three, and the card stops at 3/3.
  UseProfile::SetCurrentTodayCompletedLevels(5);
  StartAtHome();
  const int hints = UseProfile::Hint();
  ShowQuestCard();
  EXPECT_EQ(TextOf("questProgressText"), "3/3");
  EXPECT_EQ(TextOf("txtPicEditorFinish"), "0/1");
  Press("rewardButton");
  EXPECT_EQ(TextOf("txtGitBox"), QuestReminder(0, 1));
  drive->Wait(1.3);
  EXPECT_FALSE(IsShown("giftBoxText"));

  UseProfile::SetCurrentTodayCompletedLevelsEditorChoice(1);
  Reopen();
  ShowQuestCard();
  DoubleTap("rewardButton");
  drive->Wait(0.6);
  EXPECT_EQ(UseProfile::Hint(), hints + 3);
  EXPECT_EQ(TextOf("addValueTxt"), "+3");
  EXPECT_EQ(TextOf("txtGitBox"), "Recive Gift Tomorow");
}

TEST_F(Daily, CountsOfWinsBelowZeroCountAsNone) {
  Launch();
  // Taking this value from 3 would overflow an int, so the count has to be raised to zero before
  // the reminder works out what is left.
  Store::SetInt("CURRENT_TODAY_COMPLETED_LEVELS", std::numeric_limits<int>::min());
  Store::SetInt("current_today_completed_levels_editor", -1);
  StartAtHome();
  ShowQuestCard();
  EXPECT_EQ(TextOf("questProgressText"), "0/3");
  EXPECT_EQ(TextOf("txtPicEditorFinish"), "0/1");
  Press("rewardButton");
  EXPECT_EQ(TextOf("txtGitBox"), QuestReminder(3, 1));
}

TEST_F(Daily, TheQuestDayTurnsAfterTwentyFourHoursWithinItsTable) {
  StartAtHome();
  DailyQuest& quest = *GameController::Instance()->dailyQuest;
  // 500 hours move the day by one step only, and day 6 wraps to 0. INT_MAX goes to 1 instead of
  // overflowing, and a clock set back by 48 hours changes nothing.
  const struct {
    int day;
    double hours;
    int next;
    bool turns;
  } cases[] = {{2, 23.98, 2, false}, {2, -48, 2, false}, {2, 24, 3, true}, {6, 500, 0, true}, {INT_MAX, 24, 1, true}};
  for (const auto& [day, hours, next, turns] : cases) {
    SCOPED_TRACE(fmt::format("day {} after {} h", day, hours));
    UseProfile::SetCurrentDayDailyQuest(day);
    UseProfile::SetCurrentTodayCompletedLevels(1);
    UseProfile::SetIsClaimDailyQuestRewardToday(true);
    // Stored before the clock moves, so that Init finds `hours` between the two.
    UseProfile::SetLastTimeOnline(Clock::Now());
    Clock::SkipDate(hours * kHour);
    quest.Init();
    EXPECT_EQ(UseProfile::CurrentDayDailyQuest(), next);
    EXPECT_EQ(UseProfile::CurrentTodayCompletedLevels(), turns ? 0 : 1);
    EXPECT_EQ(UseProfile::IsClaimDailyQuestRewardToday(), !turns);
  }

  UseProfile::SetCurrentDayDailyQuest(-9);
  quest.Init();
  EXPECT_EQ(quest.GetTodayCoinReward(), 3);
  // With an empty table there is no entry to read, and the reward is 0.
  quest.dailyQuestData = {};
  EXPECT_EQ(quest.GetTodayCoinReward(), 0);
}

TEST(PigBank, AFirstWinAddsToTheStoredCount) {
  // Declared first and so destroyed last, after the process that works in it.
  const TempDir folder;
  DriveProcess game(folder.Path());
  game.Run(R"(set PelmoraEventData "{\"PigBank_CurrentCoin\": 80}")");
  game.WaitFor(SceneName::GAME_PLAY);
  game.Run("solve");
  game.Run("wait 5");
  // The win adds 40 to the stored 80; a count that began again from zero would give 40.
  EXPECT_EQ(PelmoraEventData::Parse(game.Get("PelmoraEventData")).PigBank_CurrentCoin, 120);
}

}  // namespace
}  // namespace pelmora

#include <gmock/gmock.h>

#include <limits>

#include "../screens/home_test.h"
#include "app/save_controller.h"
#include "engine/io/store_file.h"
#include "game_support/board_test.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "screens/home/ui_home_scene.h"

namespace pelmora {
namespace {

/// Plays through every screen that reads a stored number: the tabs, the daily gift, the quest card, a board to its win
/// and the first chapter to its win, home again each time.
class StoredNumbers : public HomeTest {
 protected:
  /// A player who has won level 1 and seen the story's intro, with the store prepared by `prepare` on top.
  void PlayEverywhere(const std::function<void()>& prepare = [] {}) {
    Launch();
    Store::SetInt("FIRST_TIME_INSTALL", 0);
    Store::SetInt("CURRENT_LEVEL", 2);
    Store::SetInt("CURRENT_LEVEL_PLAY_1", 2);
    for (const char* marker : {"Level_1", "Complete_1", "first_story"}) Store::SetInt(marker, 1);
    Store::SetInt("FIRST_PLAY", 0);
    prepare();
    WaitForScene(SceneName::HOME_SCENE);

    ShowCarouselPage(0);
    Press("dailyGiftButton");
    if (IsShown("btnClaimX1")) Press("btnClaimX1");
    if (IsShown("PopupDailyReward")) Press("close");
    for (const char* tab : {"btnTab0", "btnTab2", "btnTab1"}) {
      Press(tab);
      drive->Wait(2);
      if (IsShown("ConfirmBox")) Press("yesBtn");
    }
    ShowCarouselPage(1);
    Press("rewardButton");
    drive->Wait(2);

    // As its card would, which a large number of open levels scrolls out of sight.
    OpenBoard(*drive, LevelConfigUtilities::GetLevelBundleByShowId(2).value());
    WaitForScene(SceneName::GAME_PLAY);
    Solve(*drive);
    WaitFor("winUI");
    drive->Wait(8);
    Press("nextLv");
    WaitForScene(SceneName::HOME_SCENE);

    Press("btnTab0");
    drive->Wait(2);
    drive->Tap("Chapter 1");
    if (!drive->WaitUntil([] { return Scenes::CurrentName() == SceneName::NEW_GAMEPLAY; }, 5)) return;
    WaitForScene(SceneName::NEW_GAMEPLAY);
    Solve(*drive);
    WaitFor("winUI");
    drive->Wait(3);
    drive->Tap("homeBtn");
    WaitForScene(SceneName::HOME_SCENE);
    WaitFor("continueBtn");
    drive->Wait(1);
    Press("continueBtn");
    Press("btnTab0");
    drive->Wait(2);
  }

  void ShowCarouselPage(int page) {
    ASSERT_TRUE(drive->WaitUntil([page] { return UIHomeScene::instance->carousel->CurrentPage() == page; }));
    drive->Wait(0.6);
  }

  /// Every whole number in the store once the game has ended.
  std::map<std::string, std::int64_t> StoredWholeNumbers() {
    drive.reset();
    std::map<std::string, std::int64_t> numbers;
    for (const auto& [key, value] : StoreFile(folder / "data" / "store.db").TakeValues()) {
      if (const auto* number = std::get_if<std::int64_t>(&value)) numbers[key] = *number;
    }
    return numbers;
  }
};

/// How a number is kept.
enum class Kind { Int, Int64, Text64 };

struct StoredNumber {
  const char* key;
  Kind kind = Kind::Int;
};

/// The numbers that the walk above reads or writes: the profile's, the level and chapter marks of what it plays, the
/// services' own, and the 64-bit counter and dates, which are kept as decimal text.
constexpr StoredNumber kStoredNumbers[] = {
    {"FIRST_TIME_INSTALL"},
    {"new_user_1"},
    {"days_played"},
    {"retent_type"},
    {"is_tracked_premission"},
    {"CURRENT_LEVEL"},
    {"CURRENT_LEVEL_PLAY_1"},
    {"current_level_special"},
    {"item_hint"},
    {"ITEM_COIN"},
    {"playerDataServerOverride"},
    {"CAN_SHOW_RATE"},
    {"NUMBER_OF_ADS_IN_DAY"},
    {"CURRENT_DAY_DAILYQUEST"},
    {"CURRENT_TODAY_COMPLETED_LEVELS"},
    {"current_today_completed_levels_editor"},
    {"IS_CLAIM_DAILY_QUEST_REWARD_TODAY"},
    {"level_unlock_story"},
    {"STORY_TO_HOME"},
    {"IS_OPEN_POPUPCOMPLETE"},
    {"NEWGAMEPLAY_CURRENT_LEVEL"},
    {"FIRST_PLAY"},
    {"IN_LEVEL_1"},
    {"IS_BACK_HOME"},
    {"playfab_region_code"},
    {"iq_point"},
    {"iq_leaderboard_version"},
    {"ONOFF_MUSIC"},
    {"ONOFF_SOUND"},
    {"ONOFF_VIBRATION"},
    {"total_jigsaw"},
    {"first_story"},
    {"is_go_rank"},
    {"Level_1"},
    {"Level_2"},
    {"Complete_1"},
    {"Complete_2"},
    {"Complete_5001"},
    {"replay_level_2"},
    {"complete_level_5001"},
    {"complete_anim_level_5001"},
    {"VERSION_FIRST_INSTALL"},
    {"remote_config.fetch_time", Kind::Int64},
    {"syncDataVersion", Kind::Text64},
    {"date_recive_gift_daily", Kind::Text64},
    {"LAST_TIME_ONLINE", Kind::Text64},
    {"FIRST_TIME_OPEN_GAME", Kind::Text64},
    {"LAST_TIME_OPEN_GAME", Kind::Text64},
};

TEST_F(StoredNumbers, TheTableHoldsEveryNumberThatPlayStores) {
  PlayEverywhere();
  std::set<std::string> missing;
  for (const auto& [key, value] : StoredWholeNumbers()) {
    if (std::ranges::find(kStoredNumbers, std::string_view(key), &StoredNumber::key) == std::end(kStoredNumbers))
      missing.insert(key);
  }
  EXPECT_THAT(missing, testing::IsEmpty());
}

class StoredNumberAtALimit : public StoredNumbers,
                             public testing::WithParamInterface<std::tuple<StoredNumber, bool>> {};

TEST_P(StoredNumberAtALimit, LeavesEveryScreenWorking) {
  const auto [number, isLeast] = GetParam();
  const auto limit = [&]<class T>(T) {
    return isLeast ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
  };
  PlayEverywhere([&] {
    switch (number.kind) {
      case Kind::Int: return Store::SetInt(number.key, limit(int{}));
      case Kind::Int64: return Store::Set(number.key, limit(std::int64_t{}));
      case Kind::Text64: return Store::SetString(number.key, std::to_string(limit(std::int64_t{})));
    }
  });
  // The walk's own progress is kept whatever else the store holds. An open chapter far past the last, which the game
  // never stores, leaves the first one locked.
  EXPECT_TRUE(DataLevelSave::WasEverWon(2));
  const bool isStoryClosed = number.key == std::string_view("level_unlock_story") && !isLeast;
  EXPECT_EQ(GameController::Instance()->saveController->IsLevelComplete(5001), !isStoryClosed);
}

INSTANTIATE_TEST_SUITE_P(EachNumber, StoredNumberAtALimit,
                         testing::Combine(testing::ValuesIn(kStoredNumbers), testing::Bool()), [](const auto& info) {
                           std::string name = std::get<0>(info.param).key;
                           std::ranges::replace_if(
                               name, [](char c) { return !std::isalnum(c); }, '_');
                           return name + (std::get<1>(info.param) ? "_least" : "_greatest");
                         });

}  // namespace
}  // namespace pelmora

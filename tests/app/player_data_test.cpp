/*
 * Checks how the player's progress, dates and settings are stored and read back. The fixture
 * launches the game offline, and tests that need its managers first call `Root`, which runs two
 * frames. The tests work from both ends: they write through the profile and save classes and look
 * at the raw text in the store, or plant raw text there and look at what the classes make of it.
 */
#include <gmock/gmock.h>

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/music_manager.h"
#include "app/save_controller.h"
#include "app/use_profile.h"
#include "engine/audio/audio.h"
#include "game_support/game_test.h"
#include "jigsaw/board/data_level_save.h"

namespace pelmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PlayerData : public GameTest {
 protected:
  PlayerData() {
    options.game.isOffline = true;
    Launch();
  }

  /// Until the app root's managers have started.
  Ref<GameController> Root() {
    drive->Frames(2);
    return GameController::Instance();
  }
};

TEST_F(PlayerData, OnlyWhatTheCloudCarriesRaisesTheChangeCounter) {
  UseProfile::SetCurrentLevel(7);
  UseProfile::SetIqPoint(50);
  EXPECT_EQ(UseProfile::LevelUnlock(), 7) << "follows the current level until it is set";
  EXPECT_EQ(UseProfile::DataVersion(), 0);
  // Each of these three setters adds one to the counter, which ends at 3; the two above leave it
  // at 0. The unlocked level then reads 3, although the current level is 7.
  UseProfile::SetLevelUnlock(3);
  UseProfile::SetHint(1);
  UseProfile::SetCoin(1);
  EXPECT_EQ(UseProfile::LevelUnlock(), 3);
  EXPECT_EQ(Store::GetString("syncDataVersion"), "3");
}

TEST_F(PlayerData, DatesAreStoredAsUtcTicksAndReadAsLocalTime) {
  // This zone lies two hours east of UTC, so 02:00 local time is midnight UTC, where 1970 begins.
  setenv("TZ", "EET-2", 1);
  tzset();
  const DateTime date = *ParseDateTime("1970-01-01T02:00:00");
  // The top bit of a signed 64-bit number counts as minus 2^63, so the stored text is
  // 621355968000000000 - 9223372036854775808 = -8602016068854775808.
  UseProfile::SetDateTimeReciveDailyGift(date);
  // 621355968000000000 ticks from the year 1 to 1970, with the top bit set.
  EXPECT_EQ(Store::GetString("date_recive_gift_daily"), "-8602016068854775808");
  EXPECT_EQ(UseProfile::GetDateTimeReciveDailyGift(), date);
  // The smallest date is stored as a bare 0, with neither the top bit nor a shift by the zone's
  // two hours.
  UseProfile::SetDateTimeReciveDailyGift(kSmallestDate);
  EXPECT_EQ(Store::GetString("date_recive_gift_daily"), "0");
  EXPECT_EQ(UseProfile::GetDateTimeReciveDailyGift(), kSmallestDate);
}

TEST_F(PlayerData, ACounterOrDateThatDoesNotParseReadsAsItsDefault) {
  // Digits with a tail and a number above 2^64 are here so that a parser which stops early or
  // clips the value fails the test.
  for (const char* text : {"", "soon", "12x", "99999999999999999999"}) {
    for (const char* key : {"syncDataVersion", "date_recive_gift_daily", "LAST_TIME_ONLINE"})
      Store::SetString(key, text);
    EXPECT_EQ(UseProfile::DataVersion(), 0) << text;
    EXPECT_EQ(UseProfile::GetDateTimeReciveDailyGift(), kSmallestDate) << text;
    EXPECT_EQ(UseProfile::LastTimeOnline(), Clock::Now()) << text;
  }
}

TEST_F(PlayerData, VideosOpenALevelEvenOneTheCatalogueLacks) {
  const Ref<SaveController> save = Root()->saveController;
  const LevelData locked{.levelId = 7002, .unlockCondition = UnlockCondition::Ads, .adsNumber = 2};
  // No count exists before the first video. The first call starts from `adsNumber`, 2, and leaves
  // the level locked; the second brings the count to 0 and opens it. Each call also raises the
  // change counter by one.
  EXPECT_EQ(save->GetNumberAdsLeftToUnlock(locked.levelId), SaveController::kNoCount);
  UseProfile::DecreaseNumberAdsLeftToUnlock(locked);
  EXPECT_FALSE(UseProfile::IsLevelUnlock(locked));
  UseProfile::DecreaseNumberAdsLeftToUnlock(locked);
  EXPECT_TRUE(UseProfile::IsLevelUnlock(locked));
  EXPECT_EQ(UseProfile::DataVersion(), 2);
  save->SetLevelComplete(3);
  EXPECT_EQ(Store::GetString("saveData"),
            R"({"AdsLeftToUnlock":{"7002":0},"completedLevel":[3],"specialLevelUnlock":[7002]})");
}

TEST_F(PlayerData, ASaveRecordWithoutACompletedSetTakesItFromTheWonMarks) {
  StartOnBoard();
  const Ref<SaveController> save = Root()->saveController;
  // Level 7 has only the `Level_` mark and still counts as won. Chapters 5001 and 5002 count by
  // their `Complete_` marks, but 5004 does not, because the story is open only as far as 5003.
  for (const int id : {2, 1003, 5001, 5002, 5004}) Store::SetInt(fmt::format("Complete_{}", id), 1);
  for (const int id : {2, 1003, 7}) Store::SetInt(fmt::format("Level_{}", id), 1);
  UseProfile::SetLevelUnlockStory(5003);
  // A record that holds a set is taken as it is.
  Store::SetString("saveData", R"({"AdsLeftToUnlock":null,"completedLevel":[4],"other":1})");
  save->Init();
  EXPECT_THAT(save->CurrentData().CompletedLevel, ElementsAre(4));
  // An empty list is still a set, so the won marks do not fill it.
  Store::SetString("saveData", R"({"completedLevel":[]})");
  save->Init();
  EXPECT_THAT(save->CurrentData().CompletedLevel, IsEmpty());
  EXPECT_FALSE(Store::HasKey("saveData_unreadable"));

  // `isReadable` separates a record that merely lacks the set from one that does not fit the
  // expected shape. Both take the set from the marks, but only the second kind is copied to
  // `saveData_unreadable`. Key names are matched by case, so `CompletedLevel` counts as absent.
  // 4294967300 is 2^32 + 4, which would pass for level 4 if it were cut to 32 bits.
  const struct {
    const char* text;
    bool isReadable;
  } cases[] = {{"{}", true},
               {"", true},
               {R"({"completedLevel":null})", true},
               {R"({"CompletedLevel":[1,2,3]})", true},
               {R"({"completedLevel":[4)", false},
               {"[]", false},
               {R"({"completedLevel":[4,"five"]})", false},
               {R"({"AdsLeftToUnlock":{"x":1}})", false},
               {R"({"completedLevel":[4294967300]})", false}};
  for (const auto& [text, isReadable] : cases) {
    // Without this, a copy left by one case would be taken for the next one's.
    Store::Delete("saveData_unreadable");
    Store::SetString("saveData", text);
    save->Init();
    // Level 2's finished mark alone would not do: a replay clears it. A chapter cannot be won before it opens.
    EXPECT_THAT(save->CurrentData().CompletedLevel, ElementsAre(2, 7, 1003, 5001, 5002)) << text;
    EXPECT_THAT(save->CurrentData().AdsLeftToUnlock, IsEmpty()) << text;
    // The copy is checked after a change to the record, which is when the old text would otherwise
    // be lost.
    save->SetLevelComplete(1);
    EXPECT_EQ(Store::GetString("saveData_unreadable", "none"), isReadable ? "none" : text);
  }
  Store::SetString("saveData", R"({"AdsLeftToUnlock":{"1002":1}})");
  save->Init();
  // Level 1, completed inside the loop, is gone with the replaced record, since completing it
  // there set no won mark.
  EXPECT_THAT(save->CurrentData().CompletedLevel, ElementsAre(2, 7, 1003, 5001, 5002));
  EXPECT_EQ(save->GetNumberAdsLeftToUnlock(1002), 1) << "what it does hold is kept";
}

TEST_F(PlayerData, AReplayStartsTheListOfPlacedPiecesAfresh) {
  // The entry that is no number is skipped, and the others keep their order.
  DataLevelSave::SetSaveLevel(5, "12,oops,3,");
  DataLevelSave::SetCompleteLevel(5, true);
  EXPECT_THAT(DataLevelSave::PlacedPieces(5), ElementsAre(12, 3));
  DataLevelSave::ResetForReplay(5);
  EXPECT_EQ(DataLevelSave::TotalPicesDone(5), 0);
  EXPECT_FALSE(DataLevelSave::GetCompleteLevel(5));
  DataLevelSave::AddPlacedPiece(5, 7);
  EXPECT_EQ(Store::GetString("Datas/DataLevelSave5"), "7,");
}

TEST_F(PlayerData, StoryTokensFollowTheLevelsPassedUntilTheFirstAward) {
  EXPECT_EQ(DataLevelSave::TotalJigsaw(), 0);
  UseProfile::SetLevelUnlock(10);
  EXPECT_EQ(UseProfile::CalculateJigsaw(UnlockCondition::Ads), 24 + 5);
  // The first award left a total of 29, and from then on the total is what counts: the jump to
  // level 20 adds nothing, and the next award makes it 29 + 8.
  UseProfile::SetLevelUnlock(20);
  EXPECT_EQ(UseProfile::CalculateJigsaw(UnlockCondition::Premium), 29 + 8);
  // One below the greatest int, so that the award has to stop at the limit and not wrap round.
  DataLevelSave::SetTotalJigsaw(std::numeric_limits<int>::max() - 1);
  EXPECT_EQ(UseProfile::CalculateJigsaw(UnlockCondition::Free), std::numeric_limits<int>::max());
}

TEST_F(PlayerData, TheSettingsDecideWhatIsHeardAndFelt) {
  const Ref<MusicManager> music = Root()->musicManager;
  // Each call lists only its own sounds, as clip and volume.
  const auto heard = [&] {
    Audio::ClearHistory();
    feedback::Tap();
    music->PlayWinSound();
    music->PlayPieceDoneSound();
    std::vector<std::string> sounds;
    for (const Audio::Sound& sound : Audio::History()) sounds.push_back(fmt::format("{} {}", sound.clip, sound.volume));
    return sounds;
  };
  EXPECT_THAT(heard(), ElementsAre("clickSound 1", "winMusic 1", "pieceDone 0.5"));
  UseProfile::SetOnVibration(false);
  UseProfile::SetOnMusic(false);
  EXPECT_THAT(heard(), ElementsAre("clickSound 1", "pieceDone 0.5"));
  EXPECT_EQ(music->musicSource->Volume(), 0);
  UseProfile::SetOnMusic(true);
  UseProfile::SetOnSound(false);
  // The win sound needs both settings: it was missing above with the music off, and is missing
  // here with the sound off.
  EXPECT_THAT(heard(), IsEmpty());
  // `heard` has tapped three times, but vibration was on only for the first.
  EXPECT_EQ(platform::Haptics::PlayedCount(), 1);

  music->PlayMusic(music->LoadingSceneBGMusic);
  EXPECT_EQ(music->musicSource->Volume(), 0.7f) << "the clip that is playing is left alone";
  music->PlayMusic(music->HomeSceneBGMusic);
  EXPECT_EQ(music->musicSource->Volume(), 1);
}

}  // namespace
}  // namespace pelmora

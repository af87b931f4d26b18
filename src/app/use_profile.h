#pragma once

#include <optional>

#include "app/prelude.h"
#include "app/profile_keys.h"
#include "jigsaw/catalogue/level_data.h"
#include "story/chapter_ids.h"

namespace pelmora {

/// The player profile: every lasting setting and counter that is not a level's progress. Each read and write goes
/// straight to the key-value store, so they work at any moment, even before the first scene. Main thread only.
class UseProfile : public Component {
 public:
  // For this run only.

  /// The record of the board last chosen for play.
  static inline std::optional<LevelData> levelSelected;
  /// The id of the chapter just won for the first time, else -1.
  static inline int FirstWinStoryLevel = -1;
  static inline bool IsCompleteStoryPopupOpen = false;
  /// A board's win has just earned story tokens.
  static inline bool isReciveJigsaw = false;
  static inline int NumberOfAdsInPlay = 0;

  // Start-up, consent and analytics.

  static bool IsFirstTimeInstall() { return profile_keys::kIsFirstTimeInstall.Get(); }
  static void SetIsFirstTimeInstall(bool value) { profile_keys::kIsFirstTimeInstall.Set(value); }
  /// True until the first app-open ad could be shown.
  static bool NewUser();
  static void SetNewUser(bool value);
  /// Reading either of these two before it is set sets it to this time yesterday.
  static DateTime FirstTimeOpenGame();
  static void SetFirstTimeOpenGame(DateTime value);
  static DateTime LastTimeOpenGame();
  static void SetLastTimeOpenGame(DateTime value);
  static int DaysPlayed() { return profile_keys::kDaysPlayed.Get(); }
  static void SetDaysPlayed(int value) { profile_keys::kDaysPlayed.Set(value); }
  /// Never below 0.
  static int RetentionD();
  static void SetRetentionD(int value);
  /// Shares its key with `RetentionD`.
  /// Nothing in the game reads or sets the paying type yet.
  static int PayingType() { return profile_keys::kPayingType.Get(); }
  static void SetPayingType(int value) { profile_keys::kPayingType.Set(value); }
  /// The consent answer.
  static bool IsTrackedPremission() { return profile_keys::kIsTrackedPremission.Get(); }
  static void SetIsTrackedPremission(bool value) { profile_keys::kIsTrackedPremission.Set(value); }
  /// Nothing in the game reads it yet.
  static bool IsAcceptTracker() { return profile_keys::kIsAcceptTracker.Get(); }
  static void SetIsAcceptTracker(bool value) { profile_keys::kIsAcceptTracker.Set(value); }

  // The player's position, in show numbers.

  /// The normal level last chosen or advanced to.
  static int CurrentLevel() { return profile_keys::kCurrentLevel.Get(); }
  static void SetCurrentLevel(int value) { profile_keys::kCurrentLevel.Set(value); }
  /// The highest open normal level, at least the first. Follows `CurrentLevel` until it is first set.
  static int LevelUnlock();
  static void SetLevelUnlock(int value);
  /// The editor-choice level last chosen.
  static int CurrentLevelSpecial() { return profile_keys::kCurrentLevelSpecial.Get(); }
  static void SetCurrentLevelSpecial(int value) { profile_keys::kCurrentLevelSpecial.Set(value); }
  /// The resource ids of the two level lists in use.
  static std::string CurrentNormalConfig() { return profile_keys::kCurrentNormalConfig.Get(); }
  static void SetCurrentNormalConfig(const std::string& value) { profile_keys::kCurrentNormalConfig.Set(value); }
  static std::string CurrentEditorConfig() { return profile_keys::kCurrentEditorConfig.Get(); }
  static void SetCurrentEditorConfig(const std::string& value) { profile_keys::kCurrentEditorConfig.Set(value); }

  // What the cloud record carries.

  static int Hint();
  static void SetHint(int value);
  static int Coin();
  static void SetCoin(int value);
  /// Counts the changes of `LevelUnlock`, `Hint`, `Coin` and the video counts, to tell which copy is newer.
  static std::int64_t DataVersion();
  static void SetDataVersion(std::int64_t value);
  static int PlayerDataServerOverride() { return profile_keys::kPlayerDataServerOverride.Get(); }
  static void SetPlayerDataServerOverride(int value) { profile_keys::kPlayerDataServerOverride.Set(value); }

  // Settings. The first three take effect at once.

  static bool OnMusic();
  static void SetOnMusic(bool value);
  static bool OnSound();
  static void SetOnSound(bool value);
  static bool OnVibration();
  static void SetOnVibration(bool value);
  static bool CanShowRate() { return profile_keys::kCanShowRate.Get(); }
  static void SetCanShowRate(bool value) { profile_keys::kCanShowRate.Set(value); }

  // Daily counters.

  static int NumberOfAdsInDay() { return profile_keys::kNumberOfAdsInDay.Get(); }
  static void SetNumberOfAdsInDay(int value) { profile_keys::kNumberOfAdsInDay.Set(value); }
  /// The last turn of the day. Reading it before it is set sets it to now.
  static DateTime LastTimeOnline();
  static void SetLastTimeOnline(DateTime value);
  static int CurrentDayDailyQuest() { return profile_keys::kCurrentDayDailyQuest.Get(); }
  static void SetCurrentDayDailyQuest(int value) { profile_keys::kCurrentDayDailyQuest.Set(value); }
  /// Counts of wins, so never below 0.
  static int CurrentTodayCompletedLevels() { return std::max(0, profile_keys::kCurrentTodayCompletedLevels.Get()); }
  static void SetCurrentTodayCompletedLevels(int value) { profile_keys::kCurrentTodayCompletedLevels.Set(value); }
  static int CurrentTodayCompletedLevelsEditorChoice() {
    return std::max(0, profile_keys::kCurrentTodayCompletedLevelsEditorChoice.Get());
  }
  static void SetCurrentTodayCompletedLevelsEditorChoice(int value) {
    profile_keys::kCurrentTodayCompletedLevelsEditorChoice.Set(value);
  }
  static bool IsClaimDailyQuestRewardToday() { return profile_keys::kIsClaimDailyQuestRewardToday.Get(); }
  static void SetIsClaimDailyQuestRewardToday(bool value) { profile_keys::kIsClaimDailyQuestRewardToday.Set(value); }

  // Story mode and the jigsaw event.

  /// The level id of the highest open chapter. The first chapter is always open.
  static int LevelUnlockStory() { return std::max(kFirstChapterId, profile_keys::kLevelUnlockStory.Get()); }
  static void SetLevelUnlockStory(int value) { profile_keys::kLevelUnlockStory.Set(value); }
  static bool BackFromStoryToHome() { return profile_keys::kBackFromStoryToHome.Get(); }
  static void SetBackFromStoryToHome(bool value) { profile_keys::kBackFromStoryToHome.Set(value); }
  static bool BackFromStoryOpenPopUpComplete() { return profile_keys::kBackFromStoryOpenPopUpComplete.Get(); }
  static void SetBackFromStoryOpenPopUpComplete(bool value) {
    profile_keys::kBackFromStoryOpenPopUpComplete.Set(value);
  }
  /// The chapter being played, from 1.
  static int CurrentNewGamePlayLevel() { return profile_keys::kCurrentNewGamePlayLevel.Get(); }
  static void SetCurrentNewGamePlayLevel(int value) { profile_keys::kCurrentNewGamePlayLevel.Set(value); }
  static bool IsFirstPlay() { return profile_keys::kIsFirstPlay.Get(); }
  static void SetIsFirstPlay(bool value) { profile_keys::kIsFirstPlay.Set(value); }
  static bool IsInFirtLevel() { return profile_keys::kIsInFirtLevel.Get(); }
  static void SetIsInFirtLevel(bool value) { profile_keys::kIsInFirtLevel.Set(value); }
  /// True until the first way back from a chapter.
  static bool IsBackHome() { return profile_keys::kIsBackHome.Get(); }
  static void SetIsBackHome(bool value) { profile_keys::kIsBackHome.Set(value); }
  /// Nothing in the game reads it yet: the jigsaw event cannot be played.
  static bool IsClickJigsawEvent() { return profile_keys::kIsClickJigsawEvent.Get(); }
  static void SetIsClickJigsawEvent(bool value) { profile_keys::kIsClickJigsawEvent.Set(value); }

  // Account and leaderboard.

  /// Stands in for the device id at login.
  static std::string LinkedId() { return profile_keys::kLinkedId.Get(); }
  /// Nothing in the game sets it yet: there is no social account to link.
  static void SetLinkedId(const std::string& value) { profile_keys::kLinkedId.Set(value); }
  static std::string PlayFabId() { return profile_keys::kPlayFabId.Get(); }
  static void SetPlayFabId(const std::string& value) { profile_keys::kPlayFabId.Set(value); }
  static std::string DisplayName() { return profile_keys::kDisplayName.Get(); }
  static void SetDisplayName(const std::string& value) { profile_keys::kDisplayName.Set(value); }
  static std::string AvatarUrl() { return profile_keys::kAvatarUrl.Get(); }
  static void SetAvatarUrl(const std::string& value) { profile_keys::kAvatarUrl.Set(value); }
  /// Nothing in the game reads it yet; the cloud login sets it.
  static int CountryCode() { return profile_keys::kCountryCode.Get(); }
  static void SetCountryCode(int value) { profile_keys::kCountryCode.Set(value); }
  static int IqPoint() { return profile_keys::kIqPoint.Get(); }
  static void SetIqPoint(int value) { profile_keys::kIqPoint.Set(value); }
  static int IqLeaderboardVersion() { return profile_keys::kIqLeaderboardVersion.Get(); }
  static void SetIqLeaderboardVersion(int value) { profile_keys::kIqLeaderboardVersion.Set(value); }

  // Per level.

  static bool GetReplayLevel(int level);
  static void SetReplayLevel(int level, bool value);
  static bool GetUnlockPic(int id);
  static void SetUnlockPic(int id, bool value);
  /// False for a free level: test the unlock condition first.
  /// Nothing in the game calls it yet: a level is premium or has had all its videos watched.
  static bool IsLevelUnlock(const LevelData& level);
  /// `SaveController::kNoCount` for a level that videos do not open.
  static int NumberAdsLeftToUnlock(const LevelData& level);
  static void DecreaseNumberAdsLeftToUnlock(const LevelData& level);
  /// Awards the story tokens of a first completion, and returns the new total.
  static int CalculateJigsaw(UnlockCondition unlockCondition);

  // Dates.

  /// Nothing in the game reads a date this way yet.
  static DateTime GetDateTime(const std::string& key, DateTime defaultValue);
  /// `kSmallestDate` until the first gift.
  static DateTime GetDateTimeReciveDailyGift();
  static void SetDateTimeReciveDailyGift(DateTime value);
};

}  // namespace pelmora

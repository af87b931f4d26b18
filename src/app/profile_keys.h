/*
 * Ties each stored profile value to its key string, its type and the value it reads as until
 * something is stored. The strings identify data already saved on devices, so changing one makes
 * the old value unreachable and the default return. Changing a default affects the players who
 * have nothing stored under that key.
 */
#pragma once

#include "app/stored_value.h"

/// Where `UseProfile` keeps each value, and what it reads as until it is set.
namespace pelmora::profile_keys {

// Reads true until `StartLoading::LoadFirstLevel` clears it, and while it is true the loading
// screen opens the first level instead of home.
constexpr Flushed<BoolKey> kIsFirstTimeInstall{"FIRST_TIME_INSTALL", true};
constexpr Flushed<IntKey> kDaysPlayed{"days_played", 1};
constexpr Flushed<IntKey> kPayingType{"retent_type", 0};
constexpr Flushed<BoolKey> kIsTrackedPremission{"is_tracked_premission", false};
constexpr Flushed<BoolKey> kIsAcceptTracker{"is_accept_tracked_premission", false};
// Starts at 1, the show number that `StartLoading` uses for the first level.
constexpr Flushed<IntKey> kCurrentLevel{"CURRENT_LEVEL", 1};
constexpr Flushed<IntKey> kCurrentLevelSpecial{"current_level_special", 1};
constexpr Flushed<StringKey> kCurrentNormalConfig{"current_normal_config", "varnel_normal"};
constexpr Flushed<StringKey> kCurrentEditorConfig{"current_editor_config", "varnel_editor"};
constexpr Flushed<IntKey> kPlayerDataServerOverride{"playerDataServerOverride", 0};
constexpr Flushed<BoolKey> kCanShowRate{"CAN_SHOW_RATE", true};
constexpr Flushed<IntKey> kNumberOfAdsInDay{"NUMBER_OF_ADS_IN_DAY", 0};
constexpr Flushed<IntKey> kCurrentDayDailyQuest{"CURRENT_DAY_DAILYQUEST", 0};
constexpr Flushed<IntKey> kCurrentTodayCompletedLevels{"CURRENT_TODAY_COMPLETED_LEVELS", 0};
constexpr Flushed<IntKey> kCurrentTodayCompletedLevelsEditorChoice{"current_today_completed_levels_editor", 0};
constexpr Flushed<BoolKey> kIsClaimDailyQuestRewardToday{"IS_CLAIM_DAILY_QUEST_REWARD_TODAY", false};
// `SaveController::LevelsEverWon` checks chapter ids no higher than this, so until it is set
// chapters above 5001 are not looked at.
constexpr IntKey kLevelUnlockStory{"level_unlock_story", 5001};
constexpr Flushed<BoolKey> kBackFromStoryToHome{"STORY_TO_HOME", false};
constexpr Flushed<BoolKey> kBackFromStoryOpenPopUpComplete{"IS_OPEN_POPUPCOMPLETE", false};
constexpr Flushed<IntKey> kCurrentNewGamePlayLevel{"NEWGAMEPLAY_CURRENT_LEVEL", 1};
constexpr Flushed<BoolKey> kIsFirstPlay{"FIRST_PLAY", true};
constexpr Flushed<BoolKey> kIsInFirtLevel{"IN_LEVEL_1", false};
constexpr Flushed<BoolKey> kIsBackHome{"IS_BACK_HOME", true};
constexpr Flushed<BoolKey> kIsClickJigsawEvent{"IS_CLICK_JIGSAW_EVENT", false};
constexpr Flushed<StringKey> kLinkedId{"linked_id", ""};
constexpr Flushed<StringKey> kPlayFabId{"PlayFabId", ""};
constexpr Flushed<StringKey> kDisplayName{"PlayFabName", ""};
constexpr Flushed<StringKey> kAvatarUrl{"playfab_avatar_url", ""};
constexpr Flushed<IntKey> kCountryCode{"playfab_region_code", 235};
constexpr Flushed<IntKey> kIqPoint{"iq_point", 0};
// Starting at -1 keeps "never stored" distinct from a stored version 0.
constexpr Flushed<IntKey> kIqLeaderboardVersion{"iq_leaderboard_version", -1};

// These are set with side effects, so go through `UseProfile`.
constexpr IntKey kIsOldUser{"new_user_1", 0};
constexpr Flushed<IntKey> kRetentionD{"retent_type", 0};
// Only the key string: unlike its neighbours it carries neither type nor default, so the code that
// reads it has to supply both.
constexpr const char* kLevelUnlock = "CURRENT_LEVEL_PLAY_1";
constexpr IntKey kHint{"item_hint", 0};
constexpr IntKey kCoin{"ITEM_COIN", 0};
// Kept as text, so comparing two raw values for order would put "10" before "9".
constexpr Flushed<StringKey> kDataVersion{"syncDataVersion", "0"};
constexpr Flushed<BoolKey> kOnMusic{"ONOFF_MUSIC", true};
constexpr Flushed<BoolKey> kOnSound{"ONOFF_SOUND", true};
constexpr Flushed<BoolKey> kOnVibration{"ONOFF_VIBRATION", true};
// Dates have no default: `DateKey::Get` returns an empty optional until one is stored, and callers
// must handle that.
constexpr Flushed<DateKey> kFirstTimeOpenGame{"FIRST_TIME_OPEN_GAME"};
constexpr Flushed<DateKey> kLastTimeOpenGame{"LAST_TIME_OPEN_GAME"};
constexpr Flushed<DateKey> kLastTimeOnline{"LAST_TIME_ONLINE"};
// `DateKey::Set` does not call `Store::Flush` itself; `DateKey::GetOrCreate` does.
constexpr DateKey kDailyGiftClaimed{"date_recive_gift_daily"};

}  // namespace pelmora::profile_keys

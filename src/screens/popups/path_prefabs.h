/*
 * Holds only compile-time strings, which the popups' `Setup` methods hand to the code that opens
 * or creates the packaged object. A path is matched to a resource at run time, so the compiler
 * can't notice a misspelt or moved one.
 */
#pragma once

namespace pelmora {

/// The resource paths of the popups and other packaged interface objects.
struct PathPrefabs {
  static constexpr const char* CONFIRM_POPUP = "UI/Popups/ConfirmBox";
  // `WaitingBox` instantiates this itself, because it is a plain component and not a `SingleBox`.
  static constexpr const char* WAITING_BOX = "UI/Popups/WaitingBox";
  static constexpr const char* FAIL_CONNECTION_BOX = "UI/Popups/FailConnectionBox";
  static constexpr const char* NO_INTERNET_BOX = "UI/NoInternetBox";
  static constexpr const char* POPUP_DAILY_REWARD = "UI/Popups/PopupDailyReward";
  // Shares its name with the class that opens it, so inside that class it must be written with
  // `PathPrefabs::` in front.
  static constexpr const char* RewardDailyQuestBox = "UI/RewardDailyQuestBox";
  static constexpr const char* SETTINGS_BOX = "UI/Popups/SettingsBox";
  static constexpr const char* RATE_GAME_BOX = "UI/Popups/RateGameBox";
  static constexpr const char* WIN_BOX = "UI/Popups/WinBox";
  static constexpr const char* POPUP_REWARD_BASE = "UI/Popups/PopupRewardBase";
  static constexpr const char* REWARD_CONGRATULATION_BOX = "UI/Popups/RewardCongratulationBox";
  static constexpr const char* BLOCK_EVENT_UI = "UI/Popups/PopupBlockEvent";
  static constexpr const char* INVITE_JIGSAW_EVENT_UI = "UI/Popups/PopupInviteJigsaw";
  // Lies directly under `UI/`, as several others do, so the folder can't be assumed from the kind
  // of object.
  static constexpr const char* TRACKING_BOX = "UI/TrackingBox";
  static constexpr const char* COIN_EFFECT_MOVE = "UI/CoinEffectMove";
  static constexpr const char* COIN_PREFAB = "UI/CoinPrefab";
  static constexpr const char* AD_BREAK_BOX = "UI/AdBreakBox";
  static constexpr const char* POPUP_RENAME = "UI/Popups/PopupRename";
  static constexpr const char* POPUP_SUGGEST_STORY = "UI/PopupSuggestStory";
  static constexpr const char* POPUP_COMPLETE_STORY = "UI/PopupCompleteStory";
  static constexpr const char* LOSE_BOX = "UI/Popups/LoseBox";
};

}  // namespace pelmora

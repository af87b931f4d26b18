/*
 * Gathers remote-config key texts as compile-time constants that can be passed to the
 * `Get...Config` readers. `RemoteConfigState` looks a key up by its whole, case-sensitive text, so
 * a changed letter here makes the reader fall back to the caller's default. The spelling of each
 * text therefore has to match the service's, odd or not.
 */
#pragma once

namespace pelmora {

/// The names of the remote-config keys, in one place for whoever sets up the service.
struct FirebaseConfig {
  static constexpr char LEVEL_START_SHOW_INITSTIALL[] = "level_start_show_initstiall";
  // The key's text differs from the constant's name, so neither can be derived from the other.
  static constexpr char DELAY_SHOW_INITSTIALL[] = "delay_show_initi_ads";
  static constexpr char COUNT_PICES_DONE_SHOW_INTER[] = "count_pices_done_show_inter";
  static constexpr char DELAY_SHOW_INTER_BUTTON_CLICK[] = "delay_show_inter_button_click";
  static constexpr char ENABLE_ADMOB_BANNER[] = "enable_admob_banner";
  static constexpr char COOLDOWN_ADMOB_REFRESH[] = "cooldown_admob_refresh";
  static constexpr char ENABLE_ADMOB_BANNER_COLLAP[] = "enable_admob_banner_collap";
  static constexpr char MINIMUM_TIME_SHOW_COLLAPSE[] = "minimum_time_show_collapse";
  static constexpr char RELOAD_BANNER_COLLAPSE_TIME[] = "reload_banner_collapse_time";
  // This key extends the previous one, but lookups compare whole keys, so each has a value of its
  // own.
  static constexpr char RELOAD_BANNER_COLLAPSE_TIME_FAIL[] = "reload_banner_collapse_time_fail";
  static constexpr char APP_OPEN_ADS_ENABLE[] = "app_open_ads_enable";
  static constexpr char LEVEL_UNLOCK_SHOW_COLLAP[] = "level_unlock_show_collap";
  static constexpr char LEVEL_START_SHOW_RATE[] = "level_start_show_rate";
  static constexpr char MAX_LEVEL_SHOW_RATE[] = "max_level_show_rate";
  static constexpr char FIRST_OPEN_STORY[] = "first_open_story";
  static constexpr char ON_REVIEW_INAPP_RATE[] = "on_review_inapp_rate";
  static constexpr char ON_OFF_CMP_CONFIG[] = "on_off_cmp_config";
  static constexpr char LEVEL_NORMAL_CONFIG[] = "level_normal_config";
  static constexpr char LEVEL_EDITOR_CONFIG[] = "level_editor_config";
  static constexpr char FORCE_UPDATE_CONFIG[] = "force_update_config";
  static constexpr char TEST_LEVEL_CAGE_BOOM[] = "test_level_cage_boom";
  // The capital K belongs to the key; a lower-case spelling would be another key.
  static constexpr char RELOAD_DATA_SAVED_KEY[] = "reload_data_savedKey";

  // Of features that this game does not have.
  static constexpr char NUM_RETURN_CLAIM_VIDEO_REWARD[] = "num_return_claim_video_reward";
  static constexpr char LEVEL_START_TUT_RETURN[] = "level_start_tut_return";
  static constexpr char LEVEL_START_TUT_BUY_STAND[] = "level_start_tut_buy_stand";
  static constexpr char SHOW_INTER_PER_TIME[] = "show_inter_per_time";
  static constexpr char ON_OFF_ACCUMULATION_REWARD_LEVEL_START[] = "on_off_accumulation_reward_level_start";
  static constexpr char ACCUMULATION_REWARD_LEVEL_START[] = "accumulation_reward_level_start";
  // Holds a placeholder that must be filled before the lookup: with 5 it becomes
  // "accumulation_reward_end_level_5".
  static constexpr char ACCUMULATION_REWARD_END_LEVEL[] = "accumulation_reward_end_level_{0}";
  static constexpr char ACCUMULATION_REWARD_TIME_SHOW_NEXT_BUTTON[] = "accumulation_reward_time_show_next_button";
  static constexpr char ACCUMULATION_REWARD_END_LEVEL_RANDOM[] = "accumulation_reward_end_level_random";
  static constexpr char MAX_TURN_ACCUMULATION_REWARD_END_LEVEL_RANDOM[] =
      "max_turn_accumulation_reward_end_level_random";
  static constexpr char CONFIG_CONTROLLER[] = "config_controller";
};

}  // namespace pelmora

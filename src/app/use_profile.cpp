/*
 * Turns profile reads and writes into store accesses, adding the defaults, clamps and side effects
 * that the stored values need. Setters for the unlocked level, hints and coins store the value
 * first and then raise the data version, as does lowering a video count. The music, sound and
 * vibration setters also store first, then pass the change to whatever acts on it. Video counts
 * themselves are kept by the save controller, reached through `GameController`.
 */
#include "app/use_profile.h"

#include "app/game_controller.h"
#include "app/music_manager.h"
#include "app/save_controller.h"
#include "app/util/parse.h"
#include "engine/core/saturating.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/content/level_preload.h"
#include "platform/haptics.h"

namespace pelmora {

using namespace profile_keys;

namespace {

// Exactly 24 hours before the present moment, not the previous midnight.
DateTime Yesterday() { return Clock::Now() - std::chrono::days(1); }

void RaiseDataVersion() {
  // At its limit the counter stays there: wrapped to a large negative, every later launch would take the cloud copy.
  UseProfile::SetDataVersion(SaturatingAdd<std::int64_t>(UseProfile::DataVersion(), 1));
}

// Without a `GameController` there is nothing to adjust, and only the stored setting changes.
void ApplyVolumes(void (MusicManager::*apply)()) {
  const Ref<GameController> game = GameController::Instance();
  if (game) (*game->musicManager.*apply)();
}

std::string ReplayKey(int level) { return fmt::format("replay_level_{}", level); }
std::string UnlockPicKey(int id) { return fmt::format("unlock_pic{}", id); }

int StoryTokensFor(UnlockCondition condition) {
  switch (condition) {
    case UnlockCondition::Premium: return 8;
    case UnlockCondition::Ads: return 5;
    default: return 3;
  }
}

}  // namespace

// The key holds the opposite of what is asked: `SetNewUser(false)` stores 1, after which this
// returns false.
bool UseProfile::NewUser() { return kIsOldUser.Get() == 0; }
void UseProfile::SetNewUser(bool value) { kIsOldUser.Set(!value); }

// The fallback is worked out on each call but used only while the key holds no date; after that
// the stored date is returned.
DateTime UseProfile::FirstTimeOpenGame() { return kFirstTimeOpenGame.GetOrCreate(Yesterday()); }
void UseProfile::SetFirstTimeOpenGame(DateTime value) { kFirstTimeOpenGame.Set(value); }
DateTime UseProfile::LastTimeOpenGame() { return kLastTimeOpenGame.GetOrCreate(Yesterday()); }
void UseProfile::SetLastTimeOpenGame(DateTime value) { kLastTimeOpenGame.Set(value); }
DateTime UseProfile::LastTimeOnline() { return kLastTimeOnline.GetOrCreate(Clock::Now()); }
void UseProfile::SetLastTimeOnline(DateTime value) { kLastTimeOnline.Set(value); }

// Unlike the getters built on `GetOrCreate`, this stores nothing when it falls back.
DateTime UseProfile::GetDateTime(const std::string& key, DateTime defaultValue) {
  return DateKey{key}.Get().value_or(defaultValue);
}

DateTime UseProfile::GetDateTimeReciveDailyGift() { return kDailyGiftClaimed.Get().value_or(kSmallestDate); }
void UseProfile::SetDateTimeReciveDailyGift(DateTime value) { kDailyGiftClaimed.Set(value); }

int UseProfile::RetentionD() { return kRetentionD.Get(); }
// Clamped on the way in, so -3 is stored as 0.
void UseProfile::SetRetentionD(int value) { kRetentionD.Set(std::max(value, 0)); }

// With nothing stored and a current level of 7 this gives 7; a stored 0 gives 1.
int UseProfile::LevelUnlock() { return std::max(1, Store::GetInt(kLevelUnlock, CurrentLevel())); }

void UseProfile::SetLevelUnlock(int value) {
  Store::SetInt(kLevelUnlock, value);
  // Comes after the store, so that a read of `LevelUnlock` from here on sees the new level.
  LevelPreload::ReCalculateDownloadBound();
  RaiseDataVersion();
}

int UseProfile::Hint() { return kHint.Get(); }

void UseProfile::SetHint(int value) {
  kHint.Set(value);
  RaiseDataVersion();
}

int UseProfile::Coin() { return kCoin.Get(); }

void UseProfile::SetCoin(int value) {
  kCoin.Set(value);
  RaiseDataVersion();
}

// Kept as decimal text; text that is not a whole 64-bit number, such as "12x", counts as version
// 0.
std::int64_t UseProfile::DataVersion() { return ParseNumber<std::int64_t>(kDataVersion.Get()).value_or(0); }
void UseProfile::SetDataVersion(std::int64_t value) { kDataVersion.Set(std::to_string(value)); }

bool UseProfile::OnMusic() { return kOnMusic.Get(); }

void UseProfile::SetOnMusic(bool value) {
  kOnMusic.Set(value);
  ApplyVolumes(&MusicManager::ApplyMusicSetting);
}

bool UseProfile::OnSound() { return kOnSound.Get(); }

void UseProfile::SetOnSound(bool value) {
  kOnSound.Set(value);
  ApplyVolumes(&MusicManager::ApplySoundSetting);
}

bool UseProfile::OnVibration() { return kOnVibration.Get(); }

void UseProfile::SetOnVibration(bool value) {
  kOnVibration.Set(value);
  platform::Haptics::SetEnabled(value);
}

// Each level has a key of its own, such as "replay_level_12" for level 12.
bool UseProfile::GetReplayLevel(int level) { return BoolKey{ReplayKey(level)}.Get(); }
void UseProfile::SetReplayLevel(int level, bool value) { BoolKey{ReplayKey(level)}.Set(value); }
bool UseProfile::GetUnlockPic(int id) { return BoolKey{UnlockPicKey(id)}.Get(); }
void UseProfile::SetUnlockPic(int id, bool value) { BoolKey{UnlockPicKey(id)}.Set(value); }

// A premium level is answered without asking for its video count.
bool UseProfile::IsLevelUnlock(const LevelData& level) {
  return level.unlockCondition == UnlockCondition::Premium || NumberAdsLeftToUnlock(level) <= 0;
}

// Needs a live `GameController`, unlike the volume settings, which do without one.
int UseProfile::NumberAdsLeftToUnlock(const LevelData& level) {
  return GameController::Instance()->saveController->NumberAdsLeftToUnlock(level);
}

void UseProfile::DecreaseNumberAdsLeftToUnlock(const LevelData& level) {
  GameController::Instance()->saveController->DecreaseNumberAdsLeftToUnlock(level);
  RaiseDataVersion();
}

// Each call adds to the total again, so call it once per completion. With a total of 40, an `Ads`
// level sets the current award to 5 and returns 45. The sum stops at the limit of `int` instead of
// wrapping.
int UseProfile::CalculateJigsaw(UnlockCondition unlockCondition) {
  DataLevelSave::CurrentJigsaw = StoryTokensFor(unlockCondition);
  DataLevelSave::SetTotalJigsaw(SaturatingAdd(DataLevelSave::TotalJigsaw(), DataLevelSave::CurrentJigsaw));
  return DataLevelSave::TotalJigsaw();
}

}  // namespace pelmora

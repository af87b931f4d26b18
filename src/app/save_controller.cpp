/*
 * Holds completed levels, remaining video counts and video-opened levels in memory, and stores
 * them as one JSON text. `LoadFromDisk` must run before the other calls, since it resets the data
 * and then fills it from the store. Changes go through the setters, which rewrite the whole record
 * unless told to wait for a later save. If the stored record lacks its completed set, that set is
 * rebuilt from the marks the levels and chapters keep themselves.
 */
#include "app/save_controller.h"

#include <nlohmann/json.hpp>

#include "app/use_profile.h"
#include "app/util/json_fields.h"
#include "app/util/parse.h"
#include "engine/core/saturating.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "story/chapter_ids.h"

namespace pelmora {
namespace {

// The default parses as a valid record with no members, so a first launch raises no error but does
// take the rebuild path in `LoadFromDisk`.
constexpr Flushed<StringKey> kSaveData{"saveData", "{}"};
/// Where a record that could not be read is kept, since the next write replaces it.
constexpr Flushed<StringKey> kUnreadableSaveData{"saveData_unreadable", ""};

// Replaces `ids` only when the member is there. A member that is not an array makes `get_ref`
// throw, which rejects the whole record.
void ReadIds(const nlohmann::json& record, const char* name, std::set<int>& ids) {
  const nlohmann::json* list = FindMember(record, name);
  if (!list) return;
  ids.clear();
  for (const nlohmann::json& id : list->get_ref<const nlohmann::json::array_t&>()) ids.insert(ToInt(id));
}

}  // namespace

void SaveSystem::from_json(const nlohmann::json& json, SaveData& data) {
  if (const nlohmann::json* counts = FindMember(json, "AdsLeftToUnlock")) {
    for (const auto& [name, count] : counts->get_ref<const nlohmann::json::object_t&>()) {
      const std::optional<int> id = ParseNumber<int>(name);
      if (!id) throw std::invalid_argument(name + " is not a level id");
      data.AdsLeftToUnlock[*id] = ToInt(count);
    }
  }
  ReadIds(json, "completedLevel", data.CompletedLevel);
  ReadIds(json, "specialLevelUnlock", data.SpecialLevelUnlock);
}

void SaveSystem::to_json(nlohmann::json& json, const SaveData& data) {
  // JSON object names are strings, so level 12 with 3 videos left is written as "12": 3, and
  // `from_json` parses the name back into a number.
  nlohmann::json counts = nlohmann::json::object();
  for (const auto& [id, count] : data.AdsLeftToUnlock) counts[std::to_string(id)] = count;
  json = {{"AdsLeftToUnlock", counts},
          {"completedLevel", data.CompletedLevel},
          {"specialLevelUnlock", data.SpecialLevelUnlock}};
}

void SaveController::LoadFromDisk() {
  data_ = {};
  const std::string text = kSaveData.Get();
  bool holdsCompletedSet = false;
  if (!text.empty()) {
    try {
      const nlohmann::json record = nlohmann::json::parse(text);
      // The record is converted into a separate `SaveData` first, so a throw halfway leaves
      // `data_` empty rather than half filled.
      data_ = record.get<SaveData>();
      // A completed set that is present but empty still counts as held, so it is not rebuilt.
      holdsCompletedSet = FindMember(record, "completedLevel") != nullptr;
    } catch (const std::exception& error) {
      Log::Error("The save record is unreadable, and is kept as {}: {}", kUnreadableSaveData.name, error.what());
      kUnreadableSaveData.Set(text);
    }
  }
  // Without its completed set, a replay of a level won before would earn its points and tokens a second time, and a
  // new account would post none of them.
  if (!holdsCompletedSet) data_.CompletedLevel = LevelsEverWon();
}

// Merges the marks of the catalogue's levels with those of the chapters. The caller keeps the
// result in memory only; it reaches the store with the next save.
std::set<int> SaveController::LevelsEverWon() {
  std::set<int> won;
  for (const LevelData& level : LevelConfigUtilities::AllLevelList()) {
    if (DataLevelSave::WasEverWon(level.levelId)) won.insert(level.levelId);
  }
  // A chapter opens only once the one before is finished, and a chapter's finished mark is never cleared.
  for (int id = kFirstChapterId; id <= UseProfile::LevelUnlockStory() && DataLevelSave::GetCompleteLevel(id); ++id) {
    won.insert(id);
  }
  return won;
}

void SaveController::SetCurrentData(SaveData data) {
  data_ = std::move(data);
  SaveToDisk();
}

void SaveController::SaveToDisk() {
  const std::string text = nlohmann::json(data_).dump();
  Log::Debug(text);
  kSaveData.Set(text);
}

void SaveController::SetLevelComplete(int levelId, bool isSave) {
  data_.CompletedLevel.insert(levelId);
  if (isSave) SaveToDisk();
}

// A stored count wins over the catalogue: once 3 is recorded, a later catalogue value of 5 is
// ignored. A stored `kNoCount` is treated as nothing stored, so a level that gains a video count
// later still picks it up. The first look therefore writes to the store.
int SaveController::CountOf(int levelId, int adsNumber) {
  const auto stored = data_.AdsLeftToUnlock.find(levelId);
  if (stored != data_.AdsLeftToUnlock.end() && stored->second != kNoCount) return stored->second;
  if (adsNumber != kNoCount) SetNumberAdsLeftToUnlock(levelId, adsNumber);
  return adsNumber;
}

int SaveController::NumberAdsLeftToUnlock(const LevelData& level) {
  return level.unlockCondition == UnlockCondition::Ads ? CountOf(level.levelId, level.adsNumber) : kNoCount;
}

// An id that has no stored count and is not in the catalogue gives `kNoCount`, and nothing is
// written.
int SaveController::GetNumberAdsLeftToUnlock(int levelId) {
  const std::optional<LevelData> level = LevelConfigUtilities::GetLevelBundleByRealId(levelId);
  return CountOf(levelId, level ? level->adsNumber : kNoCount);
}

void SaveController::SetNumberAdsLeftToUnlock(int levelId, int value, bool isSave) {
  data_.AdsLeftToUnlock[levelId] = value;
  // Reaching 0 opens the level for good: raising the count afterwards does not take the id out of
  // the set.
  if (value <= 0) data_.SpecialLevelUnlock.insert(levelId);
  if (isSave) SaveToDisk();
}

void SaveController::DecreaseNumberAdsLeftToUnlock(const LevelData& level) {
  int count = GetNumberAdsLeftToUnlock(level.levelId);
  // The level lists may have been replaced while the video played; the watched video still counts.
  if (count == kNoCount) count = level.adsNumber;
  // With a count of 2, the first video stores 1 and the second stores 0, which opens the level.
  SetNumberAdsLeftToUnlock(level.levelId, SaturatingSub(count, 1));
}

void SaveController::ConvertNormalLevelSave() {
  const std::vector<LevelData>& levels = LevelConfigUtilities::NormalLevelList();
  // A highest open level of 5 marks the first 4 as completed; 1 or less marks none.
  const int passed = std::min(SaturatingSub(UseProfile::LevelUnlock(), 1), LevelConfigUtilities::MaxLevel());
  // Saving is held back in the loop so that the record is written once, not once per level.
  for (int i = 0; i < passed; ++i) SetLevelComplete(levels[i].levelId, false);
  SaveToDisk();
}

void SaveController::ClearAllUnlock() {
  // With the counts gone, the next look at a level records its catalogue number afresh. Completed
  // levels are kept.
  data_.AdsLeftToUnlock.clear();
  data_.SpecialLevelUnlock.clear();
  SaveToDisk();
}

}  // namespace pelmora

#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <set>

#include "app/prelude.h"
#include "jigsaw/catalogue/level_data.h"

namespace pelmora {
inline namespace SaveSystem {

/// What the save record holds. All ids are level ids, not show numbers.
struct SaveData {
  /// Completed at least once.
  std::set<int> CompletedLevel;
  /// Rewarded videos still needed.
  std::map<int, int> AdsLeftToUnlock;
  /// Opened by watching their videos.
  std::set<int> SpecialLevelUnlock;

  bool operator==(const SaveData&) const = default;
};

/// Members that are absent or null leave their part as it is. Throws for anything that is not such a record.
void from_json(const nlohmann::json& json, SaveData& data);
void to_json(nlohmann::json& json, const SaveData& data);

}  // namespace SaveSystem

/// Keeps the save record under the key "saveData": loaded once, and rewritten whole after every change. It tells
/// whether a win is a first completion and whether a video-locked level is open; the cloud record carries it.
class SaveController : public Component {
 public:
  using SaveData = pelmora::SaveData;

  /// The count of a level that videos do not open.
  static constexpr int kNoCount = 100000;

  void Init() { LoadFromDisk(); }

  const SaveData& CurrentData() const { return data_; }
  void SetCurrentData(SaveData data);
  void SaveToDisk();

  bool IsLevelComplete(int levelId) const { return data_.CompletedLevel.contains(levelId); }
  void SetLevelComplete(int levelId, bool isSave = true);
  const std::set<int>& GetAllCompleteLevel() const { return data_.CompletedLevel; }

  /// The first look at a level records its count from the catalogue.
  int NumberAdsLeftToUnlock(const LevelData& level);
  int GetNumberAdsLeftToUnlock(int levelId);
  void SetNumberAdsLeftToUnlock(int levelId, int value, bool isSave = true);
  void DecreaseNumberAdsLeftToUnlock(const LevelData& level);

  /// Marks every normal level below the highest open one as completed.
  /// Nothing in the game calls it yet.
  void ConvertNormalLevelSave();
  /// Nothing in the game calls it yet; it forgets all that videos have unlocked.
  void ClearAllUnlock();

 private:
  void LoadFromDisk();
  /// The levels and chapters whose own marks say that they were won, for when the record cannot say it.
  static std::set<int> LevelsEverWon();
  /// The stored count, which starts as `adsNumber`.
  int CountOf(int levelId, int adsNumber);

  SaveData data_;
};

}  // namespace pelmora

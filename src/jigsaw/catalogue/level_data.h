#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace pelmora {

enum class LevelType { None = 0, Normal = 1, EditorChoice = 2, Story = 3 };

/// The type's name, which the level events carry as their mode.
const char* ToString(LevelType type);

enum class UnlockCondition {
  Free = 0,
  /// Opens after `adsNumber` rewarded videos.
  Ads = 1,
  /// Opens like `Free`, and earns more.
  Premium = 2,
};

/// One record of the catalogue. The three ids are resource ids of the cache.
struct LevelData {
  /// Keys the level's progress. Story ids start at 5001.
  int levelId = 0;
  std::string fileId;
  std::string previewImageId;
  std::string fullImageId;
  UnlockCondition unlockCondition = UnlockCondition::Free;
  int adsNumber = 0;
  int pieceCount = 0;
  /// The level's title.
  std::string description;
  /// Not in the file: it follows from the list that holds the record.
  LevelType levelType = LevelType::None;

  /// The number that the player sees: the position in the normal list, else in the editor-choice list, else -1.
  int ShowLevel() const;
  /// Where the cache keeps the board.
  std::string LocalPath() const;

  bool operator==(const LevelData&) const = default;
};

/// One level-list file.
struct ConfigData {
  std::string configAlias;
  std::vector<LevelData> levelList;
};

/// A missing key leaves its field at zero or empty. These throw for a value of the wrong type, and for a file
/// without a `levelList`.
void from_json(const nlohmann::json& json, LevelData& level);
void from_json(const nlohmann::json& json, ConfigData& config);

}  // namespace pelmora

#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/prelude.h"
#include "jigsaw/catalogue/level_data.h"

namespace pelmora {

/// The level lists at one moment. A published one never changes.
struct Catalogue {
  std::vector<LevelData> normal;
  std::vector<LevelData> editorChoice;
  /// Normal, story and editor-choice records, by ascending id. An editor-choice record yields to another of its id.
  std::vector<LevelData> all;

  static Catalogue Merge(std::vector<LevelData> normal, std::vector<LevelData> editorChoice,
                         const std::vector<LevelData>& story);
  int ShowLevel(int levelId) const;
};

/// The catalogue's queries. Until it is loaded the lists are empty.
class LevelConfigUtilities {
 public:
  static constexpr const char* DefaultNormalConfig = "varnel_normal";
  static constexpr const char* DefaultEditorConfig = "varnel_editor";
  /// The resource ids of the entries of the packaged archive.
  static const std::array<const char*, 18> DefaultAssetList;
  static inline std::filesystem::path PersistentDataPath;

  /// Start-up hook.
  static void InitData();

  // The catalogue may be replaced between frames: to keep a record, copy it.
  static const std::vector<LevelData>& NormalLevelList() { return Snapshot()->normal; }
  static const std::vector<LevelData>& EditorChoiceLevelList() { return Snapshot()->editorChoice; }
  static const std::vector<LevelData>& AllLevelList() { return Snapshot()->all; }
  /// The lists as they are now, for as long as the caller holds them. For other threads, and across waits.
  static std::shared_ptr<const Catalogue> Snapshot();

  /// The number of normal levels.
  static int MaxLevel() { return static_cast<int>(Snapshot()->normal.size()); }
  static int GetShowLevel(const LevelData& levelData) { return Snapshot()->ShowLevel(levelData.levelId); }
  /// The normal level with that show number.
  static std::optional<LevelData> GetLevelBundleByShowId(int n);
  static std::optional<LevelData> GetLevelBundleByRealId(int id);
  /// Nothing in the game asks this yet.
  static bool IsLevelDownloaded(const LevelData& levelData);

  /// Unpacks the packaged archive into `extractPath`, off the main thread. A failure is logged.
  static Routine InitDefaultConfigCoroutine(std::filesystem::path extractPath);

 private:
  friend class ConfigController;
  static void Publish(Catalogue catalogue);
};

}  // namespace pelmora

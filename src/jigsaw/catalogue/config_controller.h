#pragma once

#include "app/prelude.h"
#include "jigsaw/catalogue/level_config_utilities.h"

namespace pelmora {

/// The base of a packaged level's root component, through which the catalogue reads its record.
class PackagedLevel : public Component {
 public:
  LevelData bundle;
};

/// Loads the level catalogue from disk, without waiting for the network, and once a launch swaps in the lists that
/// remote config names. Read it through `LevelConfigUtilities`.
class ConfigController : public Component {
 public:
  /// The templates in this folder are the story's levels; each carries a `PackagedLevel`.
  static constexpr const char* kStoryLevelFolder = "NewGamePlayLevel";

  /// The normal list, then the editor-choice list.
  using Lists = std::array<std::vector<LevelData>, 2>;

  /// `onComplete` runs some frames later, once the lists are in place; never when `HasFailed`.
  void Init(Action onComplete);
  bool IsConfigInit() const { return _isLevelConfigInit; }
  /// Not even the packaged lists could be read.
  bool HasFailed() const { return hasFailed_; }

  void AssignList(Lists lists);
  /// `onFail` runs when remote config names no other list, or none of those it names can be fetched.
  void GetConfigFromServer(Action onSuccess, Action onFail);

  /// Nothing in the game reads the lists through here yet: it reads them from `LevelConfigUtilities`.
  const std::vector<LevelData>& NormalLevelList() const { return LevelConfigUtilities::NormalLevelList(); }
  const std::vector<LevelData>& EditorChoiceLevelList() const { return LevelConfigUtilities::EditorChoiceLevelList(); }
  const std::vector<LevelData>& AllLevelList() const { return LevelConfigUtilities::AllLevelList(); }

 private:
  Routine FirstLoad(Action onComplete);
  /// Assigns the lists when both can be read, and says so in `isLoaded`.
  Routine LoadOffline(bool* isLoaded);
  Routine CheckServer(Action onSuccess, Action onFail);

  bool _isLevelConfigInit = false;
  bool hasFailed_ = false;
  /// Read once: they never change, and reading one builds its whole level.
  std::optional<std::vector<LevelData>> storyLevels_;
};

}  // namespace pelmora

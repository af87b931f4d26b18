#pragma once

// The names and numbers that distant parts of the game must agree on.

namespace pelmora {

struct SceneName {
  static constexpr const char* LOADING_SCENE = "LoadingScene";
  static constexpr const char* HOME_SCENE = "HomeScene";
  static constexpr const char* GAME_PLAY = "GamePlay";
  static constexpr const char* NEW_GAMEPLAY = "NewGamePlay";
};

/// The kind of scene on show.
enum class SceneType { StartLoading = 0, MainHome = 1, GamePlay = 2, Story = 3 };

struct KeyPref {
  /// Followed by a level id: that level was won at least once.
  static constexpr const char* LEVEL_ = "Level_";
  static constexpr const char* SERVER_INDEX = "SERVER_INDEX";
  static constexpr int MAX_LEVEL = 76;
};

struct GameData {
  /// Followed by a level id: that level's placed pieces.
  static constexpr const char* LEVEL_SAVE = "Datas/DataLevelSave";
};

struct TagName {
  static constexpr const char* TARGET = "Target";
};

/// The ids of the global `EventDispatcher`.
enum class EventID {
  WATCH_EXTRA_COIN_ADS = 10,
  CHANGE_COIN = 11,
  SELECT_COLLECTION = 12,
  UPDATE_LEVEL_CONFIG = 100,
  /// Carries a `DownloadStatus`.
  DOWNLOAD_COMPLETE = 101,
  /// Carries the cache path as a `std::string`.
  DOWNLOAD_START = 102,
};

}  // namespace pelmora

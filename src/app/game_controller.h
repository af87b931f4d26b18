#pragma once

#include <memory>
#include <string>

#include "app/names.h"
#include "app/prelude.h"

namespace pelmora {

class AdmobAds;
class AnalyticsController;
class ConfigController;
class DailyQuest;
class DataContain;
class DataLevelSave;
class FirebaseConfigController;
class ForceUpdateController;
class IStaticPreload;
class LeaderboardController;
class Level;
class MoneyEffectController;
class MusicManager;
class SaveController;
class StartLoading;
class SyncController;
class UseProfile;

/// The app root. It wakes with the loading scene, lives for the whole run, holds the long-lived managers and
/// starts them once the consent question is answered. Include the header of whichever manager you reach through it.
class GameController : public Component {
 public:
  Ref<UseProfile> useProfile;
  Ref<DataContain> dataContain;
  Ref<MusicManager> musicManager;
  Ref<MoneyEffectController> moneyEffectController;
  Ref<AdmobAds> admobAds;
  Ref<pelmora::AnalyticsController> AnalyticsController;
  Ref<ConfigController> configController;
  Ref<FirebaseConfigController> firebaseConfigController;
  Ref<DataLevelSave> dataLevelSave;
  Ref<SaveController> saveController;
  Ref<SyncController> syncController;
  Ref<LeaderboardController> leaderboardController;
  Ref<DailyQuest> dailyQuest;
  Ref<ForceUpdateController> forceUpdateController;
  Ref<StartLoading> startLoading;

  /// Inactive, and outlives scenes: where the chosen board waits, dormant, for the play scene to copy it.
  Ref<Object> levelHolder;
  /// The board last chosen for play.
  Ref<Level> currentLevel;
  /// Each scene's root sets this when it wakes.
  SceneType currentScene = SceneType::StartLoading;
  /// An in-game log viewer. A build that carries one destroys it at start and runs with the log off. No scene of
  /// this build attaches one, so it stays empty; start-up still honours it, as the app root's contract says.
  Ref<Object> reporter;

  GameController();
  ~GameController() override;

  /// Empty before the loading scene wakes.
  static Ref<GameController> Instance();

  /// Changes the scene through a fade to black.
  static void LoadScene(const std::string& sceneName);
  /// Counts the first open and the days played, then sends the analytics user properties.
  static void SetUserProperties();

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnConsentValidated(bool consent);
  void Init();
  void OnConfigReady();

  std::unique_ptr<IStaticPreload> _levelPreload;
};

}  // namespace pelmora

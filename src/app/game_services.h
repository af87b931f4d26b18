#pragma once

#include "app/singleton.h"
#include "engine/render/sprite.h"
#include "platform/analytics.h"

namespace pelmora {

/// Starts the outside services before the first scene: it waits for the network, starts analytics and push
/// messaging, and fetches remote config. What has not begun within a minute is dropped for this run.
class GameServices final : public IService, public SingletonClass<GameServices>, public Tracked {
 public:
  platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
  /// A push registration token has arrived.
  bool SendToken = false;

  static bool IntenetAvaiable();
  /// Nothing in the game calls `defaultAvatar`, `MyFlag` or `SetMyFlag` yet.
  static Sprite defaultAvatar();
  static Sprite defaultFlag();
  static Sprite MyFlag();
  static void SetMyFlag(Sprite flag);

  void Init() override;

  /// Empty steps of start-up. Nothing in the game calls them yet.
  void InitializeAdjust() {}
  void RequestIDFAiOS() {}
  void InitProperty() {}
  void OnHideGame(bool /*isGameShown*/) {}

 private:
  Routine StartChain();
  /// Leaves the answer in `dependencyStatus`.
  Routine CheckAndFixDependenciesAsync();
  void InitializeFirebase();
  void InitFacebook();
  void InitCallback();
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const std::string& message);

  Sprite myFlag_;
  /// The chain has had the network once, so a timeout after it is the services' failure and not the player's choice.
  bool hasHadNetwork_ = false;
};

}  // namespace pelmora

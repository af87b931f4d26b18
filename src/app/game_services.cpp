/*
 * Starts the outside services along two independent paths. `Init` launches a routine that waits
 * for the network, checks the dependencies, sets up messaging, remote config and analytics, and
 * then fetches the config; a timer gives that routine one minute. The Facebook SDK starts beside
 * it and waits for neither. Platform callbacks pass through `OnMainThread` before they touch the
 * members.
 */
#include "app/game_services.h"

#include "app/game_controller.h"
#include "app/on_main_thread.h"
#include "engine/core/timer.h"
#include "platform/device.h"
#include "platform/push_messaging.h"
#include "services/analytics/analytics_controller.h"
#include "services/remoteconfig/remote_config_controller.h"

namespace pelmora {
namespace {

// Both times are in real seconds.
constexpr float kPollTime = 1;
constexpr float kChainTime = 60;

// The game goes on without the services, on the remote-config defaults.
void ReportChainFailure(const std::string& message) { Log::Warning("Check Firebase dependencies: {}", message); }

}  // namespace

bool GameServices::IntenetAvaiable() { return platform::Device::IsReachable(); }

Sprite GameServices::defaultAvatar() { return Sprites::Get("app/avatar"); }
Sprite GameServices::defaultFlag() { return Sprites::Get("app/flag"); }
Sprite GameServices::MyFlag() { return Instance().myFlag_ ? Instance().myFlag_ : defaultFlag(); }
void GameServices::SetMyFlag(Sprite flag) { Instance().myFlag_ = std::move(flag); }

void GameServices::Init() {
  const TaskHandle chain = StartRoutine(this, StartChain());
  // The timer is not cancelled when the chain ends early, so it first asks whether there is still
  // anything to stop. The minute covers the whole chain, the config fetch included.
  const auto giveUp = [this, chain] {
    if (!chain.IsRunning()) return;
    chain.Stop();
    constexpr std::string_view kTimedOut = "The operation has timed out.";
    if (hasHadNetwork_) {
      ReportChainFailure(std::string(kTimedOut));
    } else {
      // A player who plays offline, or whose network stays down, has nothing to be warned of: the game plays on the
      // defaults, as it should without the network.
      Log::Info("Check Firebase dependencies: {}", kTimedOut);
    }
  };
  // Unscaled, so slowing or pausing game time does not stretch the minute.
  Timer::After(this, kChainTime, giveUp, Timing::Unscaled);
  InitFacebook();
}

Routine GameServices::StartChain() {
  // The wait comes before the test, so even with a network the chain goes on after a second at the
  // earliest.
  do {
    co_await RealSeconds(kPollTime);
  } while (!IntenetAvaiable());
  hasHadNetwork_ = true;

  co_await CheckAndFixDependenciesAsync();
  if (dependencyStatus != platform::DependencyStatus::Available) {
    const std::string message =
        fmt::format("Could not resolve all Firebase dependencies: {}", ToString(dependencyStatus));
    // The chain's failure, just below, says it again for the terminal.
    Log::Debug(message);
    ReportChainFailure(message);
    co_return;
  }
  InitializeFirebase();
  const TaskHandle fetch = RemoteConfigController::FetchData();
  co_await fetch;
}

Routine GameServices::CheckAndFixDependenciesAsync() {
  // Ties the callback to this routine's frame and not to the service. The callback writes
  // `hasAnswer` by reference, and that local is gone if the chain is stopped before the answer
  // comes.
  const Tracked checking;
  bool hasAnswer = false;
  platform::Analytics::Instance().CheckAndFixDependencies(
      OnMainThread(checking, [&](platform::DependencyStatus status) {
        dependencyStatus = status;
        hasAnswer = true;
      }));
  while (!hasAnswer) co_await NextFrame();
}

void GameServices::InitializeFirebase() {
  platform::PushMessaging::Instance().Subscribe({
      .tokenReceived = OnMainThread(this, [this](const std::string& token) { OnTokenReceived(token); }),
      .messageReceived = OnMainThread(this, [this](const std::string& message) { OnMessageReceived(message); }),
  });
  RemoteConfigController::RemoteConfigFirebaseInit();
  // Analytics is marked as ready before the user properties are sent through it.
  AnalyticsController::SetFirebaseInitialized(true);
  GameController::SetUserProperties();
}

void GameServices::InitFacebook() {
  platform::Social& social = platform::Social::Instance();
  if (social.IsInitialized()) return social.ActivateApp();
  social.Init(OnMainThread(this, [this] { InitCallback(); }),
              OnMainThread(this, [this](bool isGameShown) { OnHideGame(isGameShown); }));
}

void GameServices::InitCallback() {
  platform::Social& social = platform::Social::Instance();
  // The callback only tells that the attempt is over, so success is asked for again here.
  if (social.IsInitialized()) return social.ActivateApp();
  Log::Warning("Failed to Initialize the Facebook SDK");
}

// Whoever holds the token can send to this device, so it stays out of the log.
void GameServices::OnTokenReceived(const std::string&) {
  Log::Info("Received Registration Token");
  SendToken = true;
}

void GameServices::OnMessageReceived(const std::string&) { Log::Info("Received a new message"); }

}  // namespace pelmora

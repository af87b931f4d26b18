#pragma once

#include "app/prelude.h"

namespace pelmora {

/// Stands where a configuration fetch of the app root's own would go. It only waits and logs.
class FirebaseConfigController : public Component {
 public:
  static constexpr float DELAY_DURATION = 0.5f;

  /// Nothing is fetched, so `actionComplete` never runs.
  /// Nothing in the game calls these: `RemoteConfigController` is the one in use.
  void Init(const Action& /*actionComplete*/) { StartRoutine(GetConfigFromFirebaseServer()); }
  void TestConnect() {}

 private:
  static Routine GetConfigFromFirebaseServer() {
    Log::Debug("GetConfigFromFirebaseServer Started waiting for {} seconds", DELAY_DURATION);
    co_await Seconds(DELAY_DURATION);
    Log::Debug("GetConfigFromFirebaseServer Finished waiting for {} seconds", DELAY_DURATION);
  }
};

}  // namespace pelmora

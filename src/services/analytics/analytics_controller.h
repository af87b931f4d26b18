#pragma once

#include <string>

#include "app/prelude.h"
#include "platform/analytics.h"
#include "publisher_sdk/logs/log_interface.h"

namespace platform {
struct ImpressionData;
}

namespace pelmora {

using publisher_sdk::LevelStatus;

/// The one place through which the game reports events: to the analytics service, the attribution service and the
/// publisher. What is meant for the analytics service before it is ready is dropped. No failure reaches the caller.
/// Main thread only.
class AnalyticsController : public Component {
 public:
  /// Nothing in the game reads it yet: a queued event waits on `SetFirebaseInitialized`.
  static bool FirebaseInitialized();
  /// Turning it on sends the events that `LogEventFirebase` has queued.
  static void SetFirebaseInitialized(bool value);
  static void SetUserProperties();

  /// `level` is a show number and `mode` a level type's name. Sends nothing at all before the service is ready.
  static void LogStartLevel(int level, const std::string& mode);
  static void LogLevelComplet(int level, const std::string& mode, LevelStatus levelStatus);
  /// Nothing in the game calls it yet.
  static void LogLevelFail(int level);
  static void LogTutLevelStart(int level);
  static void LogTutLevelEnd(int level);
  static void SelectTab(const std::string& tab);
  static void SelectLevelEditorChoice(int level);

  /// Nothing in the game calls these two yet.
  static void LogRequestVideoReward(const std::string& placement);
  static void LogClickToVideoReward(const std::string& placement);
  static void LogVideoRewardCallShow(const std::string& placement, int level);
  static void LogVideoRewardShow(const std::string& placement, int level);
  /// Nothing in the game calls these two yet.
  static void LogInterLoad();
  static void LogInterClick();
  static void LogInterBeginShow(const std::string& action, int level);
  static void LogInterShow(const std::string& action, int level);
  /// Nothing in the game calls this or the three below yet.
  static void LogWatchInter(const std::string& action, bool hasAds, bool hasInternet, const std::string& level);
  static void LogVideoRewardEligible() {}
  static void LogInterReady() {}
  static void LogVideoRewardReady() {}

  static void LogAdsRevenue(const std::string& adSource, const std::string& adUnitName, const std::string& adFormat,
                            double value, const std::string& currency);
  static void LogAdRevenueAppsflyer(const platform::ImpressionData& impressionData);

  /// Unlike the others, waits for the service to be ready.
  /// Nothing in the game calls these two yet.
  static void LogEventFirebase(const std::string& eventName, const platform::EventParams& parameters = {});
  static void LogEventFacebook(const std::string& eventName, platform::EventParams parameters = {});

 private:
  void OnApplicationQuit() override { SetUserProperties(); }
};

/// Runs one report to an outside service. A failure in it is dropped: reporting must never stop the game.
template <class F>
void ReportQuietly(F&& report) noexcept {
  try {
    report();
  } catch (...) {
  }
}

}  // namespace pelmora

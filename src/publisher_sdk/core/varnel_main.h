#pragma once

#include "publisher_sdk/core/app_info.h"

namespace publisher_sdk {

/// Starts the publisher's analytics SDK. After `Init` it runs by itself until the app quits; the app only hands it
/// records, through `DWHLog::Log()`.
class VarnelMain {
 public:
  /// Main thread. Returns at once; later calls do nothing.
  static void Init(const AppInfo& app);

  /// Nothing calls it yet.
  static bool InitStarted();
  /// Whether every part has been started. Records made earlier are sent too, but without their common values.
  static bool InitComplete();

 private:
  static void RunInitSequence();
};

}  // namespace publisher_sdk

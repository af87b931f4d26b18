#pragma once

#include "publisher_sdk/core/app_info.h"
#include "publisher_sdk/core/types.h"
#include "publisher_sdk/core/varnel_init.h"

namespace publisher_sdk {

/// Who the app and the device are, as the SDK reports it. The values are worked out together when the first is read,
/// which must be after `VarnelMain::Init`, and are then safe on any thread.
class VarnelInfoUtils : public IVarnelInit {
 public:
  void Init() override;
  int GetPriority() const override { return 30; }
  bool InitInMainThread() const override { return true; }

  /// In lower case.
  static const std::string& GameId();
  static const std::string& GameName();
  static const std::string& Platform();
  static const std::string& AppVersion();
  static const std::string& DeviceName();

  static const std::string& DeviceId();
  /// Asks the device anew.
  static std::string GetDeviceId();

  /// The SDK's first start on this device.
  static DateTime FirstLogInDateTime();
  static std::int64_t FirstLogInMillis();

  /// The device's id, unless the app has set one. Setting takes effect at the worker's next tick.
  static std::string AccountID();
  /// Nothing calls it yet.
  static void SetAccountID(std::string id);

 private:
  friend class VarnelMain;
  static void SetApp(const AppInfo& app);
};

}  // namespace publisher_sdk

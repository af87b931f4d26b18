#include "publisher_sdk/core/varnel_info_utils.h"

#include "engine/core/clock.h"
#include "engine/io/unicode.h"
#include "platform/device.h"
#include "publisher_sdk/core/run_state.h"
#include "publisher_sdk/core/varnel_data.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/core/varnel_thread_utils.h"
#include "publisher_sdk/core/varnel_time_utils.h"

namespace publisher_sdk {
namespace {

using engine::ToLower;
using platform::Device;

constexpr char kAccountIdKey[] = "VARNEL_SDK_account_id";

struct Identity {
  const AppInfo& app = RunState<AppInfo>();
  std::string gameId = ToLower(app.packageId);
  std::string gameName = ToLower(app.productName);
  std::string appVersion = ToLower(app.version);
  std::string platform = ToLower(Device::Platform());
  std::string deviceName = ToLower(Device::Name());
  std::string deviceId = VarnelInfoUtils::GetDeviceId();
  DateTime firstDate = VarnelData::Instance().GetOrSet("FIRST_DATE", engine::Clock::Now());
  std::int64_t firstMillis = VarnelData::Instance().GetOrSet("CREATE_DATE", VarnelTimeUtils::CurrentTimeMillis());
};

}  // namespace

void VarnelInfoUtils::SetApp(const AppInfo& app) { RunState<AppInfo>() = app; }

void VarnelInfoUtils::Init() { VarnelLogUtils::Info("GameId :" + GameId(), kCoreColor); }

const std::string& VarnelInfoUtils::GameId() { return RunState<Identity>().gameId; }
const std::string& VarnelInfoUtils::GameName() { return RunState<Identity>().gameName; }
const std::string& VarnelInfoUtils::Platform() { return RunState<Identity>().platform; }
const std::string& VarnelInfoUtils::AppVersion() { return RunState<Identity>().appVersion; }
const std::string& VarnelInfoUtils::DeviceName() { return RunState<Identity>().deviceName; }
const std::string& VarnelInfoUtils::DeviceId() { return RunState<Identity>().deviceId; }
std::string VarnelInfoUtils::GetDeviceId() { return Device::Id(); }
DateTime VarnelInfoUtils::FirstLogInDateTime() { return RunState<Identity>().firstDate; }
std::int64_t VarnelInfoUtils::FirstLogInMillis() { return RunState<Identity>().firstMillis; }

std::string VarnelInfoUtils::AccountID() { return VarnelData::Instance().GetOrDefault(kAccountIdKey, DeviceId()); }

void VarnelInfoUtils::SetAccountID(std::string id) {
  VarnelThreadUtils::Execute([id = std::move(id)] { VarnelData::Instance().Save(kAccountIdKey, id); });
}

}  // namespace publisher_sdk

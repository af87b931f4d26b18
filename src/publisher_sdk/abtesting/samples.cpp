/*
 * Shows the SDK in use: a routine that reports the configured values, and `TestScript` methods
 * that each pass one record with fixed sample data to `DWHLog`.
 */
#include "publisher_sdk/abtesting/samples.h"

#include "publisher_sdk/abtesting/real_config.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/logs/dwh_log.h"

namespace publisher_sdk {
namespace {

constexpr int kSampleLevel = 1;

}  // namespace

// Polls once per frame. A failed exchange ends the wait too, and the log then shows cached or
// default values.
engine::Routine VarnelAbConfig::LogWhenUpdated() {
  while (!VarnelConfig::UpdatedFromNet()) co_await engine::NextFrame();
  if (auto* config = VarnelConfig::Instance<RealConfig>()) VarnelLogUtils::Info(config->ToJsonText(), kAnalyticsColor);
}

void TestScript::LogResource() {
  DWHLog::Log().ResourceLog(kSampleLevel, FlowType::Source, "reward", "daily_chest", "gold", 100);
}

void TestScript::LogInApp() {
  DWHLog::Log().InAppLog(kSampleLevel, "starter_pack", "USD", "$0.99", "sample-transaction", "sample-token", "shop");
}

void TestScript::LogLevel() {
  DWHLog::Log().LevelLog(kSampleLevel, std::chrono::minutes(1), 0, "Normal", LevelStatus::Fail);
}

void TestScript::LogAds() { DWHLog::Log().AdsLog(kSampleLevel, AdType::Reward, "revive"); }

}  // namespace publisher_sdk

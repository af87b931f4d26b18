#include "publisher_sdk/counters/play_time_counter.h"

#include "publisher_sdk/core/analytic_data.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/core/varnel_scene_object_utils.h"
#include "publisher_sdk/core/varnel_thread_utils.h"
#include "publisher_sdk/core/varnel_time_utils.h"
#include "publisher_sdk/logs/records.h"

namespace publisher_sdk {
namespace {

constexpr int kHookPriority = 0;

void WarnOfFailure(const Action& work) {
  try {
    work();
  } catch (const std::exception& failure) {
    VarnelLogUtils::Warning(failure.what(), kAnalyticsColor);
  }
}

/// The record is made here and not on the thread, so that its number and its session id are in the store by the time
/// that this stop writes the file.
void SendSession(int seconds) {
  const DataWrapper envelope =
      std::make_shared<DwhSessionLog>(AnalyticData::MaxLevel(), seconds, "USER_TOTAL_TIME")->Wrap();
  VarnelThreadUtils::StartThread([envelope] { WarnOfFailure([&] { envelope.Send(); }); },
                                 VarnelThreadUtils::AtQuit::WaitAMoment);
}

}  // namespace

void PlayTimeCounter::Init() {
  const Action restart = [this] { startTime_ = VarnelTimeUtils::CurrentTimeSec(); };
  restart();
  VarnelSceneObjectUtils::OnGameStop(typeid(PlayTimeCounter), kHookPriority, [this] { SaveTotalTime(); });
  VarnelSceneObjectUtils::OnGameContinue(typeid(PlayTimeCounter), kHookPriority, restart);
}

void PlayTimeCounter::SaveTotalTime() const {
  const int seconds = WholeSeconds(std::chrono::seconds(VarnelTimeUtils::CurrentTimeSec() - startTime_));
  WarnOfFailure([&] { SendSession(seconds); });
  VarnelLogUtils::Info("Current session time : " + std::to_string(seconds), kAnalyticsColor);
}

}  // namespace publisher_sdk

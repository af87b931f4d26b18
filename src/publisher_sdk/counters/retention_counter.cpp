/*
 * Works out at each start how many local days have passed since the first login, and whether a
 * retention record is due today. `Init` compares today with the date in the store and updates it,
 * then starts a routine that makes the record once the SDK is ready.
 */
#include "publisher_sdk/counters/retention_counter.h"

#include "engine/core/clock.h"
#include "publisher_sdk/core/run_state.h"
#include "publisher_sdk/core/varnel_data.h"
#include "publisher_sdk/core/varnel_info_utils.h"
#include "publisher_sdk/core/varnel_main.h"
#include "publisher_sdk/core/varnel_scene_object_utils.h"

namespace publisher_sdk {
namespace {

constexpr char kLatestDateKey[] = "LATEST_DATE";
constexpr float kPollSeconds = 1;

std::chrono::local_days DateOf(DateTime time) { return std::chrono::floor<std::chrono::days>(time); }

}  // namespace

int RetentionCounter::Retention() { return RunState<RetentionCounter>().retention_; }
DateTime RetentionCounter::FirstLoginDate() { return DateOf(VarnelInfoUtils::FirstLogInDateTime()); }

void RetentionCounter::Init() {
  VarnelData& store = VarnelData::Instance();
  const std::optional<DateTime> latest = store.Find<DateTime>(kLatestDateKey);
  const DateTime now = engine::Clock::Now();
  if (latest) {
    // Calendar days, not spans of 24 hours: a first login at 23:50 and a start at 00:10 give 1. A
    // clock set back before the first login gives 0.
    retention_ = std::max(0, static_cast<int>((DateOf(now) - DateOf(FirstLoginDate())).count()));
    // A later start on the same day ends here, and so does one with the clock set back.
    if (DateOf(now) <= DateOf(*latest)) return;
  }
  store.Save(kLatestDateKey, latest ? now : FirstLoginDate());
  VarnelSceneObjectUtils::TriggerRoutine(WaitAndSend);
}

// The record has to wait for the common values, which are filled later in the SDK's start.
engine::Routine RetentionCounter::WaitAndSend() {
  while (!VarnelMain::InitComplete() && VarnelSceneObjectUtils::ApplicationRunning()) {
    co_await engine::RealSeconds(kPollSeconds);
  }
  RetentionLog(Retention(), FirstLoginDate());
}

}  // namespace publisher_sdk

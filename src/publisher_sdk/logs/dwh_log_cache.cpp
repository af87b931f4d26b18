/*
 * Keeps `ILog` calls as closures until the SDK has started, then replays them against the real
 * logger. Each override logs its arguments at once and queues a closure; `Flush`, run by a timer
 * and by the stop hook, empties the queue and runs what it held. Calls made after the start take
 * the same way, so they reach the logger at the next flush and not at once.
 */
#include "publisher_sdk/logs/dwh_log_cache.h"

#include <fmt/core.h>

#include "publisher_sdk/core/json_text.h"
#include "publisher_sdk/core/run_state.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/core/varnel_main.h"
#include "publisher_sdk/core/varnel_scene_object_utils.h"
#include "publisher_sdk/core/varnel_thread_utils.h"
#include "publisher_sdk/logs/dwh_log.h"

namespace publisher_sdk {
namespace {

/// Before the logger saves its queue.
constexpr int kStopPriority = 1;

Json Shown(const OptionalText& text) { return TextOrNull(text); }
// In seconds with a fraction: one and a half seconds is shown as 1.5.
Json Shown(TimeSpan span) { return std::chrono::duration<double>(span).count(); }
// Takes the types that have no overload of their own; for an `OptionalText` or a `TimeSpan` the
// plain functions above win over this template.
Json Shown(const auto& numberOrEnum) { return numberOrEnum; }

// Runs at the time of the call, so the log shows even a call that newer ones push out of the queue
// before a replay.
void LogCall(const char* name, const auto&... args) {
  VarnelLogUtils::Info(fmt::format("DwhLogCache => {} {}", name, ToJsonText(Json::array({Shown(args)...}))),
                       kAnalyticsColor);
}

}  // namespace

DwhLogCache& DwhLogCache::Instance() { return RunState<DwhLogCache>(); }

DwhLogCache::DwhLogCache() {
  const Action flush = [this] { Flush(); };
  VarnelSceneObjectUtils::OnGameStop(typeid(DwhLogCache), kStopPriority, flush);
  VarnelThreadUtils::Schedule("DwhLogCache", flush, kFlushPeriod);
}

void DwhLogCache::Flush() {
  // A replay now would make records without the common values, so the calls stay queued for a
  // later flush.
  if (!VarnelMain::InitComplete()) return;
  // Taken before the queue is emptied. Otherwise a second flush could take newer calls and run
  // them while an older batch is still being replayed.
  const std::scoped_lock lock(replayMutex_);
  for (const Action& call : logRequests_.DequeueAll()) VarnelLogUtils::Guard(call, kAnalyticsColor);
}

// `std::type_identity_t` keeps `operation` out of deduction, so `Args` comes from `args` alone: an
// `int` time picks the `int` overload of `ActionLog`, a `TimeSpan` the other. The arguments must
// therefore have exactly the parameter types of the `ILog` method; a string literal in place of an
// `OptionalText` would not compile.
template <class... Args>
void DwhLogCache::Remember(const char* name, std::type_identity_t<void (ILog::*)(Args...)> operation, Args... args) {
  LogCall(name, args...);
  // The closure holds copies, so it can outlive the caller's arguments. `Log()` is called at the
  // replay and not here, which is after the start has finished.
  logRequests_.Enqueue([=] { (DWHLog::Log().*operation)(args...); });
}

void DwhLogCache::ActionLog(OptionalText from, OptionalText to, int time, int priority) {
  Remember("ActionLog", &ILog::ActionLog, from, to, time, priority);
}

// `DWHLog` overrides only the `int` form, so the replay of this one runs `ILog`'s own version.
void DwhLogCache::ActionLog(OptionalText from, OptionalText to, TimeSpan time, int priority) {
  Remember("ActionLog", &ILog::ActionLog, from, to, time, priority);
}

void DwhLogCache::AdsLog(int maxPassedLevel, AdType type, OptionalText adWhere) {
  Remember("AdsLog", &ILog::AdsLog, maxPassedLevel, type, adWhere);
}

void DwhLogCache::FunnelLog(int maxPassedLevel, OptionalText funnelName, OptionalText action, int priority) {
  Remember("FunnelLog", &ILog::FunnelLog, maxPassedLevel, funnelName, action, priority);
}

void DwhLogCache::InAppLog(int maxPassedLevel, OptionalText productId, OptionalText currencyCode, OptionalText price,
                           OptionalText transactionId, OptionalText purchaseToken, OptionalText where) {
  // Written out because `Remember` logs all its arguments, and the purchase token must stay out of
  // the log. The closure below still carries the real token.
  LogCall("InAppLog", maxPassedLevel, productId, currencyCode, price, transactionId, OptionalText(kHidden), where);
  logRequests_.Enqueue([=] {
    DWHLog::Log().InAppLog(maxPassedLevel, productId, currencyCode, price, transactionId, purchaseToken, where);
  });
}

void DwhLogCache::LevelLog(int level, int duration, int wave, OptionalText difficulty, LevelStatus status) {
  Remember("LevelLog", &ILog::LevelLog, level, duration, wave, difficulty, status);
}

void DwhLogCache::LevelLog(int level, TimeSpan duration, int wave, OptionalText difficulty, LevelStatus status) {
  Remember("LevelLog", &ILog::LevelLog, level, duration, wave, difficulty, status);
}

void DwhLogCache::PropertyLog(int maxPassedLevel, OptionalText name, OptionalText value, int priority) {
  Remember("PropertyLog", &ILog::PropertyLog, maxPassedLevel, name, value, priority);
}

void DwhLogCache::ResourceLog(int maxPassedLevel, FlowType flowType, OptionalText itemType, OptionalText itemId,
                              OptionalText currency, std::int64_t amount) {
  Remember("ResourceLog", &ILog::ResourceLog, maxPassedLevel, flowType, itemType, itemId, currency, amount);
}

void DwhLogCache::SessionLog(int maxPassedLevel, int sessionTime, OptionalText gameMod) {
  Remember("SessionLog", &ILog::SessionLog, maxPassedLevel, sessionTime, gameMod);
}

void DwhLogCache::SessionLog(int sessionTime, OptionalText gameMod) {
  Remember("SessionLog", &ILog::SessionLog, sessionTime, gameMod);
}

void DwhLogCache::SessionLog(int maxPassedLevel, TimeSpan sessionTime, OptionalText gameMod) {
  Remember("SessionLog", &ILog::SessionLog, maxPassedLevel, sessionTime, gameMod);
}

void DwhLogCache::SessionLog(TimeSpan sessionTime, OptionalText gameMod) {
  Remember("SessionLog", &ILog::SessionLog, sessionTime, gameMod);
}

}  // namespace publisher_sdk

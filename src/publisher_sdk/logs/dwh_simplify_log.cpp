/*
 * Offers the log calls without a level argument, and fills in `AnalyticData::MaxLevel()` where the
 * cache wants one. It keeps no state: each call goes straight on to `DwhLogCache`, which replays
 * it later.
 */
#include "publisher_sdk/logs/dwh_simplify_log.h"

#include "publisher_sdk/core/analytic_data.h"
#include "publisher_sdk/logs/dwh_log_cache.h"

namespace publisher_sdk {
namespace {

// Looked up for each call and not kept, since the filler below is a static that lasts as long as
// the process.
ILog& Cache() { return DwhLogCache::Instance(); }

// The overrides are private, so they can be called only through `ISimplifyLog`.
class LevelFiller : public ISimplifyLog {
  /// Nothing calls these yet: the game reports through `AnalyticsController`.
  void ActionLog(OptionalText from, OptionalText to, int time, int priority) override {
    Cache().ActionLog(from, to, time, priority);
  }
  void ActionLog(OptionalText from, OptionalText to, TimeSpan time, int priority) override {
    Cache().ActionLog(from, to, time, priority);
  }
  // The level is read at the call and stored with it: a call made at level 6 still says 6 if level
  // 7 is reached before the replay.
  void AdsLog(AdType type, OptionalText adWhere) override { Cache().AdsLog(AnalyticData::MaxLevel(), type, adWhere); }
  void FunnelLog(OptionalText funnelName, OptionalText action, int priority) override {
    Cache().FunnelLog(AnalyticData::MaxLevel(), funnelName, action, priority);
  }
  void InAppLog(OptionalText productId, OptionalText currencyCode, OptionalText price, OptionalText transactionId,
                OptionalText purchaseToken, OptionalText where) override {
    Cache().InAppLog(AnalyticData::MaxLevel(), productId, currencyCode, price, transactionId, purchaseToken, where);
  }
  void LevelLog(int level, int duration, int wave, OptionalText difficulty, LevelStatus status) override {
    // No level is filled in, because the caller names the level that the record is about.
    Cache().LevelLog(level, duration, wave, difficulty, status);
  }
  void LevelLog(int level, TimeSpan duration, int wave, OptionalText difficulty, LevelStatus status) override {
    Cache().LevelLog(level, duration, wave, difficulty, status);
  }
  void PropertyLog(OptionalText name, OptionalText value, int priority) override {
    Cache().PropertyLog(AnalyticData::MaxLevel(), name, value, priority);
  }
  void ResourceLog(FlowType flowType, OptionalText itemType, OptionalText itemId, OptionalText currency,
                   std::int64_t amount) override {
    // The level is part of the kind by which amounts are summed, so 5 coins at level 6 and 5 at
    // level 7 become two records.
    Cache().ResourceLog(AnalyticData::MaxLevel(), flowType, itemType, itemId, currency, amount);
  }
  void SessionLog(int sessionTime, OptionalText gameMod) override {
    // With the level added, this picks the cache's overload with three arguments, not the one
    // without a level.
    Cache().SessionLog(AnalyticData::MaxLevel(), sessionTime, gameMod);
  }
  void SessionLog(TimeSpan sessionTime, OptionalText gameMod) override {
    Cache().SessionLog(AnalyticData::MaxLevel(), sessionTime, gameMod);
  }
};

}  // namespace

ISimplifyLog& DwhSimplifyLog::Instance() {
  // Built on the first call, and only once even if several threads make that call together.
  static LevelFiller instance;
  return instance;
}

}  // namespace publisher_sdk

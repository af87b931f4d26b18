#pragma once

#include "publisher_sdk/logs/log_interface.h"

namespace publisher_sdk {

/// `ILog` for callers that do not know the level reached. Its one implementation is `DwhSimplifyLog`.
class ISimplifyLog {
 public:
  virtual ~ISimplifyLog() = default;

  /// Nothing in the game calls these yet: it reports through `AnalyticsController`.
  virtual void ActionLog(OptionalText from, OptionalText to, int time, int priority) = 0;
  virtual void ActionLog(OptionalText from, OptionalText to, TimeSpan time, int priority) = 0;
  virtual void AdsLog(AdType type, OptionalText adWhere) = 0;
  virtual void FunnelLog(OptionalText funnelName, OptionalText action, int priority) = 0;
  virtual void InAppLog(OptionalText productId, OptionalText currencyCode, OptionalText price,
                        OptionalText transactionId, OptionalText purchaseToken, OptionalText where) = 0;
  virtual void LevelLog(int level, int duration, int wave, OptionalText difficulty, LevelStatus status) = 0;
  virtual void LevelLog(int level, TimeSpan duration, int wave, OptionalText difficulty, LevelStatus status) = 0;
  virtual void PropertyLog(OptionalText name, OptionalText value, int priority) = 0;
  virtual void ResourceLog(FlowType flowType, OptionalText itemType, OptionalText itemId, OptionalText currency,
                           std::int64_t amount) = 0;
  virtual void SessionLog(int sessionTime, OptionalText gameMod) = 0;
  virtual void SessionLog(TimeSpan sessionTime, OptionalText gameMod) = 0;
};

/// Fills in the level from `AnalyticData::MaxLevel` at the time of the call, and passes the call to `DwhLogCache`.
class DwhSimplifyLog {
 public:
  /// Nothing in the game calls it yet.
  static ISimplifyLog& Instance();
};

}  // namespace publisher_sdk

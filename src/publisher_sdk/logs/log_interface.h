#pragma once

#include <cstdint>

#include "publisher_sdk/core/types.h"

namespace publisher_sdk {

enum class AdType { Interstitial, Reward };
enum class LevelStatus { Fail, Pass };
enum class FlowType { Source, Sink };

/// The names by which they are sent.
constexpr const char* ToString(AdType type) { return type == AdType::Interstitial ? "Interstitial" : "Reward"; }
constexpr const char* ToString(LevelStatus status) { return status == LevelStatus::Pass ? "Pass" : "Fail"; }
constexpr const char* ToString(FlowType flowType) { return flowType == FlowType::Source ? "Source" : "Sink"; }

/// What an app can report to the data warehouse; get one from `DWHLog::Log()`. Safe on any thread. A record with bad
/// arguments is logged and dropped, and the caller is not told. Times are whole seconds; a span loses its fraction.
class ILog {
 public:
  virtual ~ILog() = default;

  virtual void ActionLog(OptionalText from, OptionalText to, int time, int priority) = 0;
  virtual void ActionLog(OptionalText from, OptionalText to, TimeSpan time, int priority);
  virtual void AdsLog(int maxPassedLevel, AdType type, OptionalText adWhere) = 0;
  /// `priority` is the step. A device takes each step of a funnel once, in order from 0.
  virtual void FunnelLog(int maxPassedLevel, OptionalText funnelName, OptionalText action, int priority) = 0;
  virtual void InAppLog(int maxPassedLevel, OptionalText productId, OptionalText currencyCode, OptionalText price,
                        OptionalText transactionId, OptionalText purchaseToken, OptionalText where) = 0;
  /// Once a level has been passed, no further record of it is taken.
  virtual void LevelLog(int level, int duration, int wave, OptionalText difficulty, LevelStatus status) = 0;
  virtual void LevelLog(int level, TimeSpan duration, int wave, OptionalText difficulty, LevelStatus status);
  virtual void PropertyLog(int maxPassedLevel, OptionalText name, OptionalText value, int priority) = 0;
  /// Amounts of one kind are added up, and sent as one record every few seconds.
  virtual void ResourceLog(int maxPassedLevel, FlowType flowType, OptionalText itemType, OptionalText itemId,
                           OptionalText currency, std::int64_t amount) = 0;
  virtual void SessionLog(int maxPassedLevel, int sessionTime, OptionalText gameMod) = 0;
  virtual void SessionLog(int sessionTime, OptionalText gameMod);
  virtual void SessionLog(int maxPassedLevel, TimeSpan sessionTime, OptionalText gameMod);
  virtual void SessionLog(TimeSpan sessionTime, OptionalText gameMod);
};

/// A span that is too long for an int stays too long, and is not wrapped round to one that passes the checks.
int WholeSeconds(TimeSpan span);

}  // namespace publisher_sdk

#pragma once

#include "publisher_sdk/logs/log_interface.h"
#include "publisher_sdk/logs/send_queues.h"

namespace publisher_sdk {

/// An `ILog` for calls that may come before the SDK has finished starting. It remembers the newest of them and replays
/// them against `DWHLog::Log()` afterwards, so that their records carry the common values.
class DwhLogCache : public ILog {
 public:
  static DwhLogCache& Instance();
  DwhLogCache();

  /// Runs by itself every few seconds and when the game stops.
  void Flush();

  void ActionLog(OptionalText from, OptionalText to, int time, int priority) override;
  void ActionLog(OptionalText from, OptionalText to, TimeSpan time, int priority) override;
  void AdsLog(int maxPassedLevel, AdType type, OptionalText adWhere) override;
  void FunnelLog(int maxPassedLevel, OptionalText funnelName, OptionalText action, int priority) override;
  void InAppLog(int maxPassedLevel, OptionalText productId, OptionalText currencyCode, OptionalText price,
                OptionalText transactionId, OptionalText purchaseToken, OptionalText where) override;
  void LevelLog(int level, int duration, int wave, OptionalText difficulty, LevelStatus status) override;
  void LevelLog(int level, TimeSpan duration, int wave, OptionalText difficulty, LevelStatus status) override;
  void PropertyLog(int maxPassedLevel, OptionalText name, OptionalText value, int priority) override;
  void ResourceLog(int maxPassedLevel, FlowType flowType, OptionalText itemType, OptionalText itemId,
                   OptionalText currency, std::int64_t amount) override;
  void SessionLog(int maxPassedLevel, int sessionTime, OptionalText gameMod) override;
  void SessionLog(int sessionTime, OptionalText gameMod) override;
  void SessionLog(int maxPassedLevel, TimeSpan sessionTime, OptionalText gameMod) override;
  void SessionLog(TimeSpan sessionTime, OptionalText gameMod) override;

 private:
  /// The types of `args` pick the overload of `operation`.
  template <class... Args>
  void Remember(const char* name, std::type_identity_t<void (ILog::*)(Args...)> operation, Args... args);

  LimitQueue<Action> logRequests_{kQueueLimit};
  /// A stop must not overtake a replay on the worker: the order of funnel steps and level records matters.
  std::mutex replayMutex_;
};

}  // namespace publisher_sdk

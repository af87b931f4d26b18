#pragma once

#include "publisher_sdk/core/varnel_init.h"
#include "publisher_sdk/logs/log_interface.h"
#include "publisher_sdk/logs/send_queues.h"

namespace publisher_sdk {

/// The logger: makes each record and queues it for the data warehouse. It never waits for the network.
class DWHLog : public ILog, public IVarnelInit {
 public:
  /// Works before the SDK has finished starting too, with a warning.
  static ILog& Log();

  /// Takes back the envelopes that the last run left unsent.
  DWHLog();

  void Init() override;
  int GetPriority() const override { return 100; }

  using ILog::ActionLog;
  using ILog::LevelLog;
  using ILog::SessionLog;
  void ActionLog(OptionalText from, OptionalText to, int time, int priority) override;
  void AdsLog(int maxPassedLevel, AdType type, OptionalText adWhere) override;
  void FunnelLog(int maxPassedLevel, OptionalText funnelName, OptionalText action, int priority) override;
  void InAppLog(int maxPassedLevel, OptionalText productId, OptionalText currencyCode, OptionalText price,
                OptionalText transactionId, OptionalText purchaseToken, OptionalText where) override;
  void LevelLog(int level, int duration, int wave, OptionalText difficulty, LevelStatus status) override;
  void PropertyLog(int maxPassedLevel, OptionalText name, OptionalText value, int priority) override;
  void ResourceLog(int maxPassedLevel, FlowType flowType, OptionalText itemType, OptionalText itemId,
                   OptionalText currency, std::int64_t amount) override;
  void SessionLog(int maxPassedLevel, int sessionTime, OptionalText gameMod) override;

  /// The base of the counters: the records that only the SDK itself may make.
  class InternalLogManager {
   protected:
    static void RetentionLog(int day, DateTime localDate);
    static void ResourceLog(int maxPassedLevel, FlowType flowType, const std::string& itemType,
                            const std::string& itemId, const std::string& currency, std::int64_t amount);
  };

 private:
  void FlushWaitQueue() { waitingQueue_.Flush(); }
  void FlushNoWaitQueue() { noWaitingQueue_.Flush(); }
  void SaveRequest() { waitingQueue_.Save(); }
  void LoadRequests() { waitingQueue_.Load(); }

  WaitingQueue waitingQueue_;
  NoWaitingQueue noWaitingQueue_;
};

}  // namespace publisher_sdk

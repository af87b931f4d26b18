#pragma once

// The kinds of record. Making one checks its arguments and throws `DwhMessageException` at the first bad one; only a
// record that passes changes anything in the SDK's store.

#include "publisher_sdk/logs/dwh_message.h"
#include "publisher_sdk/logs/log_interface.h"

namespace publisher_sdk {

struct DwhActionLog : DwhMessage {
  DwhActionLog(OptionalText from, OptionalText to, int time, int priority);
};

/// Counts the ad in `AnalyticData`.
struct DwhAdsLog : DwhMessage {
  DwhAdsLog(int level, AdType type, OptionalText adWhere);
};

/// Remembers that this device has taken the step.
struct DwhFunnelLog : DwhMessage {
  DwhFunnelLog(OptionalText funnelName, OptionalText action, int priority, int level);
};

struct DwhInAppLog : DwhMessage {
  static constexpr const char* kPath = "/iap-log";

  DwhInAppLog(int level, OptionalText productId, OptionalText currencyCode, OptionalText price,
              OptionalText transactionId, OptionalText purchaseToken, OptionalText where);

  /// A store's price text as a plain number. One with a single divider and two decimals keeps them; any other is
  /// rounded to a whole amount, as the warehouse expects. A text that is no price comes back unchanged.
  static std::string FormatCurrencyStr(const std::string& price, const std::string& currencyCode);
};

/// Remembers a pass. Passed or not, the level has been reached, so it raises `AnalyticData::MaxLevel`.
struct DwhLevelLog : DwhMessage {
  DwhLevelLog(int level, int duration, int wave, OptionalText difficulty, LevelStatus status);
};

struct DwhPropertyLog : DwhMessage {
  DwhPropertyLog(OptionalText name, OptionalText value, int priority);
};

struct DwhResourceLog : DwhMessage {
  DwhResourceLog(int level, FlowType flowType, OptionalText itemType, OptionalText itemId, OptionalText currency,
                 std::int64_t amount);
};

struct DwhRetentionLog : DwhMessage {
  DwhRetentionLog(int day, DateTime localDate);
};

/// All those of one run carry the same session id.
struct DwhSessionLog : DwhMessage {
  DwhSessionLog(int level, int sessionTime, OptionalText gameMode);
};

struct DwhException : DwhMessage {
  explicit DwhException(std::string message);

  /// Has the worker post it once, outside the queues.
  /// Nothing calls it yet.
  void Send();
};

}  // namespace publisher_sdk

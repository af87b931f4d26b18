/*
 * Gathers the game, device, A/B test and retention values and hands them to `DwhMessage` in one
 * call. The test's configs are first flattened into a single text.
 */
#include "publisher_sdk/logs/varnel_message_init.h"

#include "publisher_sdk/abtesting/ab_exchange.h"
#include "publisher_sdk/abtesting/varnel_config.h"
#include "publisher_sdk/core/varnel_info_utils.h"
#include "publisher_sdk/core/varnel_time_utils.h"
#include "publisher_sdk/counters/retention_counter.h"
#include "publisher_sdk/logs/dwh_message.h"

namespace publisher_sdk {
namespace {

constexpr char kSdkVersion[] = "2.1.7";

/// "name:value_name:value".
std::string Describe(const std::vector<ConfigObject>& items) {
  std::string text;
  // The separator goes in front of every item but the first, which is recognised by the text still
  // being empty. An empty list gives an empty text.
  for (const auto& [name, value] : items) text += (text.empty() ? "" : "_") + name + ":" + InvariantText(value);
  return text;
}

}  // namespace

void VarnelMessageInit::Init() {
  // The values are read at this moment, so whatever determines the test and the retention day has
  // to run earlier. Designated initializers must follow the order in which the struct declares its
  // members.
  DwhMessage::SetStatic({.gameId = VarnelInfoUtils::GameId(),
                         .gameName = VarnelInfoUtils::GameName(),
                         .platform = VarnelInfoUtils::Platform(),
                         .appVersion = VarnelInfoUtils::AppVersion(),
                         .deviceId = VarnelInfoUtils::DeviceId(),
                         .abTestingVariable = VarnelConfig::RunningAbTesting(),
                         .abTestingValue = Describe(VarnelConfig::TestingConfigs()),
                         .accountId = VarnelInfoUtils::AccountID(),
                         .retentionDay = RetentionCounter::Retention(),
                         .sdkVersion = kSdkVersion,
                         .installDay = VarnelTimeUtils::DateToString(RetentionCounter::FirstLoginDate())});
}

}  // namespace publisher_sdk

/*
 * Carries one question to the A/B gateway and turns the reply into typed items. The `SendConfig`
 * constructor freezes the device's state and the current test into a JSON body; `Connect` posts
 * that body, parses the reply and hands it to `ReceiveConfig::FromJson`. `ToJson` writes the same
 * member names that `FromJson` reads, so a stored answer can be applied again at a later start.
 */
#include "publisher_sdk/abtesting/ab_exchange.h"

#include <fmt/core.h>

#include "platform/settings.h"
#include "publisher_sdk/core/analytic_data.h"
#include "publisher_sdk/core/varnel_info_utils.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/core/varnel_net_utils.h"

namespace publisher_sdk {
namespace {

constexpr char kGatewayPath[] = "/kapigateway/abtestingservice/rmconfigs/getRemoteConfigsByFilters";
constexpr int kMillisPerSecond = 1000;

Json ItemToJson(const ConfigObject& item) { return {{"name", item.name}, {"value", item.value}}; }

// Starts as an array so that an empty list is sent as [] and not as null.
Json ListToJson(const std::vector<ConfigObject>& items) {
  Json list = Json::array();
  for (const ConfigObject& item : items) list.push_back(ItemToJson(item));
  return list;
}

}  // namespace

std::string InvariantText(const Json& value) {
  if (value.is_null()) return "";
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_number_float()) return fmt::format("{}", value.get<double>());
  // Integers, arrays and objects end here as compact JSON, so 42 gives "42".
  return ToJsonText(value);
}

ReceiveConfig ReceiveConfig::FromJson(const Json& answer) {
  ReceiveConfig received{.runningABTesting = InvariantText(answer.value("runningABTesting", Json()))};
  // A missing or null `configs` gives no rounds, and the result then has no items.
  for (const Json& item : answer.value("configs", Json())) {
    if (!item.contains("name") || !item["name"].is_string()) continue;
    // Only a JSON true marks an item as part of the test; 1 or "true" does not. A missing value is
    // kept as null.
    received.configs.push_back(
        {{item["name"].get<std::string>(), item.value("value", Json())}, item.value("abTesting", Json()) == true});
  }
  return received;
}

Json ReceiveConfig::ToJson() const {
  Json items = Json::array();
  for (const ReceiveConfigObject& item : configs) items.emplace_back(ItemToJson(item))["abTesting"] = item.abTesting;
  return {{"runningABTesting", runningABTesting}, {"configs", items}};
}

SendConfig::SendConfig(const std::string& runningABTesting, const std::vector<ConfigObject>& abTestingConfigs) {
  // Widened before adding, because the sum of two large ints could overflow an int.
  const std::int64_t videos = std::int64_t{AnalyticData::InterstitialAdCount()} + AnalyticData::RewardAdCount();
  const int level = AnalyticData::MaxLevel();
  const std::vector<ConfigObject> properties = {{"deviceName", VarnelInfoUtils::DeviceName()},
                                                {"numberOfVideos", std::to_string(videos)},
                                                {"platform", VarnelInfoUtils::Platform()},
                                                {"appversion", VarnelInfoUtils::AppVersion()},
                                                {"level", std::to_string(level)}};
  body_ = ToJsonText({{"NumberOfVideo", videos},
                      {"Level", level},
                      {"createdDate", VarnelInfoUtils::FirstLogInMillis() / kMillisPerSecond},
                      {"runningABTesting", runningABTesting},
                      {"properties", ListToJson(properties)},
                      {"abTestingConfigs", ListToJson(abTestingConfigs)}});
}

ReceiveConfig SendConfig::Connect() const {
  VarnelLogUtils::Info(body_, kAnalyticsColor);
  const std::string url = platform::Settings::Current().hosts.abGateway + kGatewayPath;
  const std::string answer =
      VarnelNetUtils::DoRequest("POST", url, {{"Game-Id", VarnelInfoUtils::GameId()}}, body_, TimeSpan::zero());
  VarnelLogUtils::Info(answer, kAnalyticsColor);
  // Text that is not JSON throws in the parser, and JSON that is not an object throws in
  // `FromJson`.
  return ReceiveConfig::FromJson(Json::parse(answer));
}

}  // namespace publisher_sdk

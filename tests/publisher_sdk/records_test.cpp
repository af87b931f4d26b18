#include "publisher_sdk/logs/records.h"

#include "engine/core/clock.h"
#include "publisher_sdk/core/varnel_info_utils.h"
#include "publisher_sdk/logs/dwh_log_cache.h"
#include "publisher_sdk/logs/dwh_simplify_log.h"
#include "sdk_test.h"

namespace publisher_sdk {
namespace {

using namespace std::chrono_literals;
using namespace testing;

using SdkRecords = SdkTest;
using SdkLogCache = SdkTest;

std::string Letters(int count) { return std::string(count, 'x'); }

/// Why the record is refused; "" when it is not.
template <class Record>
std::string Refusal(const auto&... args) {
  try {
    const Record record(args...);
    return "";
  } catch (const DwhMessageException& refused) {
    const std::string prefix = "Varnel Log detect error : ", message = refused.what();
    return message.starts_with(prefix) ? message.substr(prefix.size()) : "no prefix";
  }
}

TEST_F(SdkRecords, EveryKindArrivesByteForByte) {
  server.Serve(kGatewayPath, {.body = R"({"runningABTesting":"tray","configs":[
      {"name":"size","value":2.5,"abTesting":true},{"name":"config1","value":4},
      {"name":"hand","value":true,"abTesting":true}]})"});
  Launch();
  ILog& logger = DWHLog::Log();
  logger.ActionLog("home", "play", 2900ms, 1);
  logger.AdsLog(3, AdType::Interstitial, "win");
  logger.FunnelLog(3, "intro", "open", 0);
  logger.InAppLog(3, "pack", "EUR", "1,99 €", std::nullopt, std::nullopt, "shop");
  logger.LevelLog(4, 61s, 2, "Normal", LevelStatus::Pass);
  logger.PropertyLog(3, "theme", "dark", 2);
  logger.ResourceLog(3, FlowType::Sink, "booster", "hint", "coin", 5'000'000'000);
  logger.SessionLog(30s, "Story");
  std::make_shared<DwhException>("oops")->Send();
  Wait(2 * kFlushGap);

  const std::string common =
      R"("gameId":"com.example.game","gameName":"example game","platform":"linux","appVersion":"1.2b",)"
      R"("deviceId":"Device-7","abTestingVariable":"tray","abTestingValue":"size:2.5_hand:True",)"
      R"("accountId":"Device-7","retentionDay":0,"sdkVersion":"2.1.7","installDay":"2026-03-01","apiId":0)";
  const std::map<std::string, std::string> ownFields = {
      {"/action-log", R"("aFrom":"home","aTo":"play","aTime":2,"priority":1)"},
      {"/ads-log", R"("type":"Interstitial","adWhere":"win","level":3)"},
      {"/funnel-log", R"("action":"open","funnelName":"intro","priority":0,"funnelDay":"2026-03-01","level":3)"},
      {"/iap-log", R"("productId":"pack","currencyCode":"EUR","price":"1.99","transactionId":null,)"
                   R"("purchaseToken":"","where":"shop","level":3)"},
      {"/level-log", R"("level":4,"duration":61,"wave":2,"difficulty":"Normal","status":"Pass")"},
      {"/property-log", R"("pName":"theme","pValue":"dark","priority":2)"},
      {"/resource-log",
       R"("flowType":"Sink","itemType":"booster","itemId":"hint","currency":"coin","amount":5000000000,"level":3)"},
      {"/retention-log", R"("day":0,"localDate":"2026-03-01")"},
      {"/session-log", R"("sessionTime":30,"gameMode":"Story","level":0,"sessionId":1)"},
      {"/exception-log", R"("message":"oops")"},
  };
  for (const auto& [path, own] : ownFields) EXPECT_EQ(server.Count(path), 1) << path;
  for (const auto& request : server.Requests()) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_THAT(request.headers.at("Content-Type"), StartsWith("application/json"));
    if (request.path == kGatewayPath) continue;
    const Json data = "{" + ownFields.at(request.path) + "," + common + "}";
    EXPECT_EQ(request.body,
              R"({"data":)" + data.dump() + R"(,"URL":")" + server.Url(request.path) + R"(","FailCount":0})");
  }
}

TEST_F(SdkRecords, AreRefusedAtTheirLimitsWithTheFirstReason) {
  Launch();
  const auto sink = FlowType::Sink;
  const std::pair<std::string, const char*> cases[] = {
      {Refusal<DwhActionLog>("x", "to", 0, -1), "Action priority must not be negative"},
      {Refusal<DwhActionLog>(std::nullopt, "x", 0, 0), "Action Log from length must be between 2 and 50"},
      {Refusal<DwhActionLog>("🧩", Letters(51), 0, 0), "Action Log to length must be between 2 and 50"},
      {Refusal<DwhActionLog>("from", "to", 172801, 0), "Action time too large"},
      {Refusal<DwhActionLog>(Letters(50), "to", -1, 0), ""},
      {Refusal<DwhAdsLog>(1, AdType::Reward, "é"), "Ad Log where length must be between 2 and 50"},
      {Refusal<DwhFunnelLog>(Letters(201), "x", 0, 1), "Funnel Log funnelName length must be between 2 and 200"},
      {Refusal<DwhFunnelLog>(Letters(200), "x", -1, 1), "Funnel Log action length must be between 2 and 200"},
      {Refusal<DwhFunnelLog>("intro", "go", -1, 1), "Funnel priority must not be negative"},
      {Refusal<DwhFunnelLog>("intro", "go", 1, 1), "Funnel not created in order in this device instance"},
      {Refusal<DwhFunnelLog>("intro", "go", 0, 1), ""},
      {Refusal<DwhFunnelLog>("intro", "go", 0, 1), "This device already joined the funnel"},
      {Refusal<DwhInAppLog>(1, "", "", "1", "", "", Letters(201)), "InApp Log where length must be between 2 and 200"},
      {Refusal<DwhLevelLog>(9, 0, 0, Letters(21), LevelStatus::Pass),
       "Level difficulty length must be between 2 and 20"},
      {Refusal<DwhLevelLog>(3, 0, 0, Letters(20), LevelStatus::Pass), ""},
      {Refusal<DwhLevelLog>(3, 0, 0, "Normal", LevelStatus::Fail), "Already passed the level before"},
      {Refusal<DwhLevelLog>(5, 0, 0, "Normal", LevelStatus::Fail), ""},
      {Refusal<DwhLevelLog>(2, 0, 0, "Normal", LevelStatus::Pass), ""},
      {Refusal<DwhPropertyLog>("x", "x", -1), "Property priority must not be negative"},
      {Refusal<DwhPropertyLog>("x", "x", 0), "Property Log name length must be between 2 and 50"},
      {Refusal<DwhPropertyLog>("name", "x", 0), "Property Log value length must be between 2 and 50"},
      {Refusal<DwhResourceLog>(1, sink, Letters(21), "", "", 0),
       "Resource Log itemType length must be between 2 and 20"},
      {Refusal<DwhResourceLog>(1, sink, "type", Letters(51), "", 0),
       "Resource Log itemId length must be between 2 and 20"},
      {Refusal<DwhResourceLog>(1, sink, "type", Letters(50), "", 0),
       "Resource Log currency length must be between 2 and 20"},
      {Refusal<DwhResourceLog>(1, sink, "type", "id", "coin", 0), "Amount must not be negative"},
      {Refusal<DwhSessionLog>(1, 4, "mode"), "Session time must be greater than 5"},
      {Refusal<DwhSessionLog>(1, 172801, "mode"), "Session time too large"},
      {Refusal<DwhSessionLog>(1, 172800, "mode"), ""},
  };
  for (const auto& [refusal, expected] : cases) EXPECT_EQ(refusal, expected);

  Quit();
  EXPECT_EQ(Stored("Max_Level"), 5) << "a level that was only started counts, and a refused one does not";
  EXPECT_EQ(Stored("HasPassedLevel9"), nullptr);
  EXPECT_EQ(Stored("Reward_Ad_Count"), 0);
}

TEST_F(SdkRecords, NumbersPassesFunnelsAndTheAccountSurviveARestart) {
  Launch();
  StartLevel(1);
  PassLevel(1);
  DWHLog::Log().FunnelLog(1, "intro", "open", 0);
  VarnelInfoUtils::SetAccountID("player-1");
  Wait(kFlushGap);
  Quit();
  engine::Clock::SkipDate(2 * kDay);
  Launch();
  StartLevel(1);
  StartLevel(2);
  DWHLog::Log().FunnelLog(1, "intro", "close", 1);
  Wait(kFlushGap);

  EXPECT_THAT(Values("/level-log", "level"), ElementsAre(1, 1, 2));
  EXPECT_THAT(Values("/level-log", "apiId"), ElementsAre(0, 1, 2));
  EXPECT_THAT(Values("/funnel-log", "funnelDay"), ElementsAre("2026-03-01", "2026-03-01"));
  EXPECT_THAT(Values("/funnel-log", "accountId"), ElementsAre("Device-7", "player-1"));
}

TEST_F(SdkRecords, SecretsAreSentButNeverLoggedEvenWhenTheServerQuotesThem) {
  server.Handle("/iap-log", [this](const TestHttpServer::Request& request) -> TestHttpServer::Answer {
    return {.status = server.Count("/iap-log") == 1 ? 400 : 200, .body = request.body};
  });
  Launch();
  DWHLog::Log().InAppLog(1, "pack", "USD", "0.99", "t1", "token-1", "shop");
  DwhSimplifyLog::Instance().InAppLog("pack", "USD", "0.99", "t2", "token-2", "shop");
  Wait(2 * kFlushGap);

  EXPECT_THAT(Values("/iap-log", "purchaseToken"), ElementsAre("token-1", "token-2"));
  EXPECT_THAT(log.Text(), AllOf(HasSubstr("\"t2\""), Not(HasSubstr("token-")), Not(HasSubstr("Device-7"))));
}

TEST(SdkPrices, BecomePlainNumbers) {
  const std::array<const char*, 3> cases[] = {
      {"$0.99", "USD", "0.99"},         {"1,99€", "EUR", "1.99"},
      {"₩60,000", "KRW", "60000.00"},   {"Rp. 15.000,-", "idr", "15000.00"},
      {"٣٫٤٩ د.إ.", "AED", "3.49"},     {"$1,234.50", "USD", "1234.00"},
      {"$1,235.50", "USD", "1236.00"},  {"1.234,51 €", "EUR", "1235.00"},
      {"1,234.49 €", "EUR", "1234.00"}, {"$1,000", "usd", "1.00"},
      {"2.5", "EUR", "2.00"},           {"1,200", "???", "1200.00"},
      {"120 ¥", "JPY", "120.00"},       {"free", "USD", "free"},
      {"1.2.3", "USD", "1.2.3"},
  };
  for (const auto& [price, code, expected] : cases) EXPECT_EQ(DwhInAppLog::FormatCurrencyStr(price, code), expected);
}

TEST_F(SdkLogCache, HoldsTheNewestEarlyCallsUntilTheyCanCarryTheCommonValues) {
  WriteStoreFile(R"({"Max_Level":"7","LATEST_DATE":"\"2026-03-01T00:00:00+02:00\""})");
  BeginLaunch();
  for (int call = 0; call < 148; ++call) DwhLogCache::Instance().AdsLog(call, AdType::Reward, "hint");
  DwhSimplifyLog::Instance().AdsLog(AdType::Reward, "?");
  DwhSimplifyLog::Instance().AdsLog(AdType::Reward, "last");
  Wait(40);

  const std::vector<Json> records = Records("/ads-log");
  ASSERT_EQ(records.size(), 100u) << "101 kept, one of them refused";
  EXPECT_EQ(records.front()["level"], 49);
  EXPECT_EQ(records.front()["gameId"], "com.example.game");
  EXPECT_EQ(records.back()["level"], 7);
}

}  // namespace
}  // namespace publisher_sdk

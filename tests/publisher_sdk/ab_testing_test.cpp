/*
 * Serves canned configuration answers from a test server and checks what the client makes of them
 * in its log, its fields and the records it posts. Each answer is set before the launch or restart
 * that asks for it. What one run keeps shapes the requests and records of the next.
 */
#include "engine/io/unicode.h"
#include "platform/device.h"
#include "publisher_sdk/abtesting/real_config.h"
#include "publisher_sdk/abtesting/samples.h"
#include "sdk_test.h"

namespace publisher_sdk {
namespace {

using namespace testing;

using SdkAbTesting = SdkTest;

TEST_F(SdkAbTesting, SetsTheFieldsThatTheAnswerFits) {
  // Values are converted where they can be: the text 0.25 becomes a number, 12 becomes text and
  // 2.5 ends as 2. Neither "many" nor 1e30 fits config1, which ends as 0, and the unknown name and
  // the bare 7 do not spoil the rest.
  server.Serve(kGatewayPath, {.body = R"({"configs":[
      {"name":"config1","value":"many"},{"name":"config1","value":1e30},{"name":"config2","value":"blue"},
      {"name":"configFloat","value":"0.25"},{"name":"configTest2","value":12},{"name":"unknown","value":1},7,
      {"name":"dayCalculationChange","value":2.5}]})"});
  BeginLaunch();
  world->Root().AddChild("Sample")->Add<VarnelAbConfig>();
  ASSERT_TRUE(WaitUntil(VarnelConfig::UpdatedFromNet));
  Wait(1);
  EXPECT_TRUE(
      log.Has(R"({"config1":0,"config2":"blue","configFloat":0.25,"configTest2":"12","dayCalculationChange":2})"));
}

TEST_F(SdkAbTesting, TheLastAnswerIsReportedAndStandsInForOneThatFails) {
  server.Serve(kGatewayPath, {.body = R"({"runningABTesting":"tray","configs":[
      {"name":"config1","value":4,"abTesting":true},{"name":"config2","value":"blue","abTesting":false}]})"});
  Launch();
  PassLevel(6);
  DWHLog::Log().AdsLog(6, AdType::Reward, "hint");
  DWHLog::Log().AdsLog(6, AdType::Interstitial, "win");
  for (const TestHttpServer::Answer& bad : {TestHttpServer::Answer{500, "{}"}, {200, "<html>"}, {200, "[]"}}) {
    server.Serve(kGatewayPath, bad);
    Restart();
    EXPECT_EQ(VarnelConfig::Instance<RealConfig>()->config2, "blue");
    StartLevel(7);
    Wait(kFlushGap);
  }
  server.Serve(kGatewayPath, {.body = "{}"});
  Restart();
  StartLevel(7);
  Wait(kFlushGap);

  // The passed level and the three restarts on bad answers give four records with the kept value.
  // The valid but empty {} clears it for the fifth. config2 has abTesting false, so it is left
  // out.
  EXPECT_THAT(Values("/level-log", "abTestingValue"),
              ElementsAre("config1:4", "config1:4", "config1:4", "config1:4", ""));
  EXPECT_THAT(Values("/level-log", "abTestingVariable"), ElementsAre("tray", "tray", "tray", "tray", ""));
  EXPECT_EQ(server.Requests().at(0).headers.at("Game-Id"), "com.example.game");
  // The first request comes before any answer, so it has no values to report. The one after the
  // restart reports those of the first answer.
  EXPECT_EQ(Bodies(kGatewayPath).at(0)["abTestingConfigs"], Json::array());
  EXPECT_EQ(Bodies(kGatewayPath).at(1).dump(),
            R"({"NumberOfVideo":2,"Level":6,"createdDate":1772352000,"runningABTesting":"tray","properties":[)"
            R"({"name":"deviceName","value":")" +
                engine::ToLower(platform::Device::Name()) +
                R"("},{"name":"numberOfVideos","value":"2"},{"name":"platform","value":"linux"},)"
                R"({"name":"appversion","value":"1.2b"},{"name":"level","value":"6"}],)"
                R"("abTestingConfigs":[{"name":"config1","value":4}]})");
}

}  // namespace
}  // namespace publisher_sdk

#include <chrono>
#include <fstream>

#include "engine/core/clock.h"
#include "engine/io/files.h"
#include "publisher_sdk/core/varnel_main.h"
#include "sdk_test.h"
#include "server/local_services.h"

namespace publisher_sdk {
namespace {

using namespace testing;

class SdkDelivery : public SdkTest {
 protected:
  /// Gets the record of level 1 on its way to a server that holds back its answer, with level 2 waiting behind it.
  void HoldAPost(int status) {
    server.Serve("/level-log", {.status = status, .body = "{}", .holdAfter = 0});
    Launch();
    StartLevel(1);
    StartLevel(2);
    ASSERT_TRUE(WaitUntil([&] { return server.Count("/level-log") == 1; }));
    server.Serve("/level-log", {.body = "{}"});
  }

  std::vector<Json> Levels() const { return Values("/level-log", "level"); }
};

TEST_F(SdkDelivery, TheNewestRecordsMadeOfflineArriveAfterARestart) {
  engine::Http::SetOffline(true);
  Launch();
  Wait(kFlushGap);
  for (int level = 1; level <= 150; ++level) StartLevel(level);
  Wait(kFlushGap);
  Quit();
  EXPECT_TRUE(log.Has("The connection to server is unstable"));
  ASSERT_EQ(Stored("Request_Queue").size(), 101u);
  EXPECT_EQ(Stored("Request_Queue").back()["FailCount"], 1);

  engine::Http::SetOffline(false);
  Launch();
  Wait(30);
  std::vector<Json> newest;
  for (int level = 50; level <= 150; ++level) newest.push_back(level);
  EXPECT_THAT(Levels(), UnorderedElementsAreArray(newest));
  for (const Json& envelope : Bodies("/level-log")) EXPECT_EQ(envelope["FailCount"], 0);
  Quit();
  EXPECT_EQ(Stored("Request_Queue"), Json::array());
}

TEST_F(SdkDelivery, APassEndsAtThreeFailuresInARowAndTheFailedWaitForAContinue) {
  server.Handle("/level-log", [this](const auto&) -> TestHttpServer::Answer {
    const int post = server.Count("/level-log");
    return {.status = post == 3 || post > 6 ? 200 : 500};
  });
  Launch();
  for (int level = 1; level <= 7; ++level) StartLevel(level);
  ASSERT_TRUE(WaitUntil([&] { return log.Has("The connection to server is unstable"); }));
  EXPECT_THAT(Levels(), ElementsAre(1, 2, 3, 4, 5, 6));
  Wait(3 * kFlushGap);
  EXPECT_THAT(Levels(), ElementsAre(1, 2, 3, 4, 5, 6, 7));

  world->SetFocus(false);
  world->SetFocus(true);
  Wait(kFlushGap);
  EXPECT_THAT(Levels(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 1, 2, 4, 5, 6));
}

TEST_F(SdkDelivery, AQuitCutsOffAPostAndSavesIt) {
  HoldAPost(200);
  // The virtual clock stands still, so a quit that waited for an answer or a time-out would never return.
  server.Serve("/session-log", {.body = "{}", .holdAfter = 0});
  Restart();
  Wait(kFlushGap);
  EXPECT_THAT(Levels(), ElementsAre(1, 1, 2));
  EXPECT_THAT(Values("/level-log", "apiId"), ElementsAre(0, 0, 1));
}

TEST_F(SdkDelivery, APostThatArrivesWhileStoppedIsNotSentAgain) {
  HoldAPost(200);
  world->SetFocus(false);
  server.Release();
  Wait(1);
  Restart();
  Wait(kFlushGap);
  EXPECT_THAT(Levels(), ElementsAre(1, 2));
}

TEST_F(SdkDelivery, APostThatFailsWhileStoppedIsSentOnceMore) {
  HoldAPost(500);
  world->SetFocus(false);
  server.Release();
  Wait(1);
  world->SetFocus(true);
  Wait(kFlushGap);
  Restart();
  Wait(kFlushGap);
  EXPECT_THAT(Levels(), ElementsAre(1, 1, 2));
}

TEST_F(SdkDelivery, APostThatOutlastsStopsAndContinuesIsNotDoubled) {
  HoldAPost(200);
  for (const bool hasFocus : {false, true, false, true}) world->SetFocus(hasFocus);
  server.Release();
  Wait(kFlushGap);
  EXPECT_THAT(Levels(), ElementsAre(1, 2));
}

TEST_F(SdkDelivery, AQuitDuringTheAbExchangeKeepsTheUnsentRecords) {
  Launch();
  StartLevel(1);
  Quit();
  server.Serve(kGatewayPath, {.body = "{}", .holdAfter = 0});
  BeginLaunch();
  ASSERT_TRUE(WaitUntil([&] { return server.Count(kGatewayPath) == 2; }));
  StartLevel(2);
  EXPECT_FALSE(VarnelMain::InitComplete());

  server.Serve(kGatewayPath, {.body = "{}"});
  Restart();
  Wait(kFlushGap);
  EXPECT_THAT(Levels(), ElementsAre(1, 2));
  EXPECT_THAT(Values("/level-log", "gameId"), ElementsAre("com.example.game", nullptr));
}

TEST_F(SdkDelivery, AQuitTakesUnderTwoSecondsWhateverTheServersHoldBack) {
  const auto timedQuit = [this] {
    const auto start = std::chrono::steady_clock::now();
    Quit();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  // The platform ends a game that takes longer.
  constexpr double kQuitLimit = 2;

  // The warehouse takes every post and never answers, so the quit finds the session's post under way.
  server.Serve("*", {.body = "{}", .holdAfter = 0});
  server.Serve(kGatewayPath, {.body = "{}"});
  Launch();
  StartLevel(1);
  Wait(6);
  EXPECT_LT(timedQuit(), kQuitLimit);
  EXPECT_EQ(server.Count("/session-log"), 1);

  // And the A/B exchange hangs, holding up the start.
  server.Serve(kGatewayPath, {.body = "{}", .holdAfter = 0});
  BeginLaunch();
  ASSERT_TRUE(WaitUntil([&] { return server.Count(kGatewayPath) == 2; }));
  StartLevel(2);
  EXPECT_LT(timedQuit(), kQuitLimit);
}

// Also the thread sanitizer's main course: the main thread does not wait for the workers here.
TEST_F(SdkDelivery, NoRecordIsLostToStopsContinuesAndQuitsDuringFlushes) {
  std::set<Json> made;
  for (int run = 0; run < 5; ++run) {
    Launch();
    for (int step = 0; step < 60; ++step) {
      if (step % 4 == 0) StartLevel(made.emplace(made.size()).first->get<int>());
      DWHLog::Log().ResourceLog(1, FlowType::Source, "gift", "daily", "coin", 1);
      world->SetFocus(step % 5 != 3);
      world->Step(0.5f);
      engine::Clock::WaitUntilIdle(0.001);
    }
    Quit();
  }
  Launch();
  Wait(30);
  const std::vector<Json> arrived = Levels();
  EXPECT_EQ(std::set<Json>(arrived.begin(), arrived.end()), made);
}

TEST_F(SdkDelivery, TheLocalServicesAnswerFromAFileAndKeepACappedLog) {
  const auto services = folder / "services";
  const server::LocalServices local({.dataDir = services, .port = 0});
  engine::WriteFile(services / "ab_testing.json", R"({"runningABTesting":"tray"})");
  engine::WriteFile(services / "warehouse.jsonl", std::string(4 * engine::kMegabyte - 100, '\n'));
  UseHost(local.Address());
  Launch();
  StartLevel(3);
  Wait(kFlushGap);
  const auto post = [&](const char* path, std::string body) {
    return engine::Http::Fetch({.url = local.Address() + path, .method = "POST", .body = std::move(body)}).status;
  };
  EXPECT_EQ(post("/level-log", R"({"level":3})"), 400);
  EXPECT_EQ(post(kGatewayPath, "{}"), 400);

  std::ifstream file(services / "warehouse.jsonl");
  std::vector<std::string> lines;
  for (std::string line; lines.size() < 3 && std::getline(file, line);) lines.push_back(line);
  ASSERT_THAT(lines, ElementsAre(HasSubstr("/retention-log"), HasSubstr("/level-log")));
  EXPECT_EQ(Json::parse(Json::parse(lines[1])["data"].get<std::string>())["abTestingVariable"], "tray");
  EXPECT_TRUE(std::filesystem::exists(services / "warehouse.jsonl.old"));
}

}  // namespace
}  // namespace publisher_sdk

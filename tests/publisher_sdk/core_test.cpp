/*
 * Drives the SDK through launch, focus changes and quit, and checks its hooks, timers, value store
 * and HTTP helper by the log, the store file and the requests a test server received. The three
 * suite names are aliases of one fixture, so they share its set-up. Saved values are looked for in
 * the file only after a Quit or Restart, which is when a test can count on them being written.
 * Waits run on the engine's clock and frames, so the expected counts depend on the order of the
 * calls.
 */
#include <thread>

#include "engine/core/clock.h"
#include "engine/io/files.h"
#include "platform/settings.h"
#include "publisher_sdk/core/analytic_data.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/core/varnel_main.h"
#include "publisher_sdk/core/varnel_net_utils.h"
#include "publisher_sdk/core/varnel_scene_object_utils.h"
#include "publisher_sdk/core/varnel_thread_utils.h"
#include "sdk_test.h"
#include "support/file_size_limit.h"

namespace publisher_sdk {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using SceneObject = VarnelSceneObjectUtils;

using SdkCore = SdkTest;
using SdkStore = SdkTest;
using SdkRequests = SdkTest;

TEST_F(SdkCore, StartsItsPartsOnceAndInOrder) {
  Launch();
  // A second Init must start nothing again; any line it repeated would fail the rfind check below.
  VarnelMain::Init({});
  Wait(3);

  size_t at = 0;
  for (const std::string part : {"VarnelData", "VarnelInfoUtils", "RealConfig", "PlayTimeCounter", "RetentionCounter",
                                 "VarnelMessageInit", "DWHLog"}) {
    const std::string line = "<color=#ecbd77> " + part + " init complete </color>";
    // The search goes on from the last part's line, so a part that started too early is not found.
    // When the last match is also this one, the line occurs once from there on.
    at = log.Text().find(line, at);
    ASSERT_NE(at, std::string::npos) << part;
    EXPECT_EQ(log.Text().rfind(line), at) << part;
  }
}

TEST_F(SdkCore, RunsEachOwnersHookOncePerStopByPriority) {
  Launch();
  std::string ran;
  // The smaller number runs first, and an owner keeps one stop hook: the second one for int is
  // dropped although its priority is 1. The hook that throws at 5 sits between "early " at 3 and
  // "late " at 7, to show that a failure does not end the round.
  SceneObject::OnGameStop(typeid(int), 7, [&] { ran += "late "; });
  SceneObject::OnGameStop(typeid(int), 1, [&] { ran += "second-of-its-owner "; });
  SceneObject::OnGameStop(typeid(char), 5, [] { throw std::runtime_error("a bad hook"); });
  SceneObject::OnGameStop(typeid(bool), 3, [&] { ran += "early "; });
  SceneObject::OnGameContinue(typeid(int), 0, [&] { ran += "continue "; });

  world->SetFocus(true);
  // Losing focus and then being paused is one stop, and coming back from both is one continue. The
  // last loss of focus and Quit are again one stop, hence two rounds in all.
  world->SetFocus(false);
  world->SetPaused(true);
  world->SetPaused(false);
  world->SetFocus(true);
  world->SetFocus(false);
  Quit();
  EXPECT_EQ(ran, "early late continue early late ");
  EXPECT_TRUE(log.Has("a bad hook"));
}

TEST_F(SdkCore, RunsOneMainThreadRequestAFrame) {
  Launch();
  std::vector<std::int64_t> frames;
  // Takes any arguments, so that it serves both as a request and as the callback that follows one.
  const auto note = [&](auto...) { frames.push_back(engine::Clock::FrameCount()); };
  SceneObject::Trigger(note);
  // The request throws, yet its callback still runs, in the frame that was this request's turn.
  // The three notes thus fall on now + 1, + 2 and + 3.
  SceneObject::Trigger([] { throw std::runtime_error("no"); }, note);
  VarnelThreadUtils::MainThread(note);
  const std::int64_t now = engine::Clock::FrameCount();
  Wait(1);
  EXPECT_THAT(frames, ElementsAre(now + 1, now + 2, now + 3));
}

TEST_F(SdkCore, KeepsDelaysAndPeriodsAlsoForAnActionThatFails) {
  Launch();
  std::atomic<int> runs = 0;
  const Action failing = [&] {
    ++runs;
    throw std::runtime_error("no");
  };
  const auto schedule = VarnelThreadUtils::Schedule("failing", failing, 5s);
  // The name identifies a schedule: asking again returns the running one, and the 10 s given here
  // are ignored.
  EXPECT_EQ(VarnelThreadUtils::Schedule("failing", failing, 10s), schedule);
  const auto delayed = VarnelThreadUtils::Execute([] {}, 10s);

  // With a first run after one period, the action runs at about 5 s and 10 s: once by 9.5 s and
  // twice by 13.5 s. The exception of the first run does not cancel the second.
  Wait(9.5);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(schedule->Exception());
  EXPECT_FALSE(delayed->IsDone());
  Wait(4);
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(delayed->IsDone());
  Quit();
}

TEST_F(SdkCore, SaysNothingOnceItsLogIsOff) {
  VarnelLogUtils::SetEnableLog(false);
  // Every request fails, so the errors that would normally be logged must stay silent too.
  server.Serve("*", {.status = 500});
  Launch();
  Quit();
  EXPECT_EQ(log.Text(), "");
}

TEST_F(SdkStore, KeepsItsValuesAsJsonTextsInAnAsciiFile) {
  Launch();
  const DateTime moment = *engine::ParseDateTime("2026-03-05T01:02:03") + 12300us;
  VarnelData* store = &VarnelData::Instance();
  store->Save("number", 12);
  store->Save("name", std::string("Zoë 🧩"));
  store->Save("local", moment);
  store->Save("utc", engine::ToUtc(moment));
  store->Save("gone", 1);
  store->Delete("gone");
  Restart();

  for (const char* member : {R"("number":"12")", R"("name":"\"Zo\u00eb \ud83e\udde9\"")", R"("gone":null)",
                             R"("local":"\"2026-03-05T01:02:03.0123+02:00\"")", R"("Max_Level":"0")",
                             R"("utc":"\"2026-03-04T23:02:03.0123Z\"")"}) {
    EXPECT_THAT(StoreFile(), HasSubstr(member));
  }
  store = &VarnelData::Instance();
  EXPECT_EQ(store->Find<std::string>("name"), "Zoë 🧩");
  EXPECT_TRUE(store->Find<DateTime>("local") == moment);
  EXPECT_TRUE(store->Find<DateTime>("utc") == moment);
  EXPECT_FALSE(store->HasKey("gone"));
}

TEST_F(SdkStore, ASaveThatCannotFinishLeavesTheLastFileWhole) {
  Launch();
  VarnelData::Instance().Save("kept", 7);
  Quit();
  const std::string before = StoreFile();
  Launch();
  VarnelData::Instance().Save("long", std::string(100'000, 'x'));
  {
    // The limit leaves room for the old file and 1000 bytes more, so writing the 100,000
    // characters breaks off partway. It ends with the block, before the file is read and the next
    // launch needs to write.
    const FileSizeLimit fullDisk(before.size() + 1000);
    Quit();
  }
  EXPECT_TRUE(StoreFile() == before);
  Launch();
  EXPECT_EQ(VarnelData::Instance().GetOrDefault("kept", 0), 7);
}

TEST_F(SdkStore, ADamagedValueCostsOnlyItself) {
  // Each entry is broken in its own way: blank text, JSON cut short, a bare number where a string
  // belongs, a number too large for an int, a text that is no date, and lists of the wrong shape.
  // Only Max_Level is sound, and it must survive.
  WriteStoreFile(R"({"Max_Level":"9","blank":"  ","cut":"{\"a","bare":5,"huge":"9999999999","FIRST_DATE":"\"soon\"",)"
                 R"("VARNEL_CONFIG":"[1]","Request_Queue":"[7,{\"data\":1}]","DwhLevelLogapp_id":"\"x\""})");
  Launch();
  for (const char* key : {"blank", "cut", "bare"}) EXPECT_FALSE(VarnelData::Instance().HasKey(key)) << key;
  EXPECT_EQ(VarnelData::Instance().GetOrDefault("huge", -1), -1);
  EXPECT_EQ(AnalyticData::MaxLevel(), 9);

  StartLevel(10);
  Wait(kFlushGap);
  // Without a readable first date the install day falls back to the current day, and the
  // unreadable record counter starts again from 0.
  EXPECT_THAT(Values("/level-log", "installDay"), ElementsAre("2026-03-01"));
  EXPECT_THAT(Values("/level-log", "apiId"), ElementsAre(0));
}

TEST_F(SdkStore, CountsEveryRecordOfManyThreads) {
  VarnelLogUtils::SetEnableLog(false);
  Launch();
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([] {
      for (int level = 1; level <= 200; ++level) {
        DWHLog::Log().AdsLog(level, AdType::Reward, "hint");
        PassLevel(level);
      }
    });
  }
  // Destroying the jthreads joins them, so Quit comes after the last record.
  threads.clear();
  Quit();
  // Each of the 4 * 200 ads counts. The threads all pass the same 200 levels, and a level is
  // recorded only the first time, by whichever thread gets there first.
  EXPECT_EQ(Stored("Reward_Ad_Count"), 800);
  EXPECT_EQ(Stored("DwhAdsLogapp_id"), 800);
  EXPECT_EQ(Stored("DwhLevelLogapp_id"), 200);
  EXPECT_EQ(Stored("Max_Level"), 200);
}

TEST_F(SdkRequests, SendNoBlankBodyAndFailWithTheStatusName) {
  server.Serve("/file", {.body = "contents"});
  server.Serve("/busy", {.status = 503, .body = " try later"});
  // A body of spaces alone is sent as an empty one.
  EXPECT_EQ(VarnelNetUtils::DoRequest("POST", server.Url("/file"), "  ", 5s), "contents");
  EXPECT_EQ(server.Requests().at(0).body, "");
  EXPECT_THAT([&] { VarnelNetUtils::DoRequest("GET", server.Url("/busy"), 5s); },
              ThrowsMessage<StatusException>(StrEq("ServiceUnavailable try later")));
  VarnelNetUtils::GetFile(server.Url("/file"), folder / "file");
  EXPECT_EQ(engine::ReadFile(folder / "file"), "contents");
}

TEST_F(SdkRequests, NeverLeaveTheDeviceOverPlainHttp) {
  const auto settingsWith = [](const std::string& url) {
    return platform::Settings::Parse("hosts.warehouse = '" + url + "'");
  };
  engine::Http::SetOffline(true);
  for (const char* url : {"http://a.example", "http://127.0.0.1@a.example", "http://127.0.0.1.a.example",
                          "http://localhost.example", "http://10.0.0.1"}) {
    EXPECT_THROW(VarnelNetUtils::DoRequest("GET", url, 5s), std::invalid_argument) << url;
    EXPECT_THROW(settingsWith(url), platform::SettingsError) << url;
  }
  for (const char* url : {"https://a.example", "http://127.0.0.2:80", "http://localhost:80", "http://[::1]:80"}) {
    EXPECT_NO_THROW(settingsWith(url)) << url;
  }

  engine::Http::SetOffline(false);
  // A 307 asks for the same POST, body included, to be repeated at the new address. The client
  // does not follow it, so /plain sees no request.
  server.Serve("/moved", {.status = 307, .headers = {{"Location", server.Url("/plain")}}});
  EXPECT_THROW(VarnelNetUtils::DoRequest("POST", server.Url("/moved"), "{}", 5s), NoAnswerException);
  EXPECT_EQ(server.Count("/plain"), 0);
}

}  // namespace
}  // namespace publisher_sdk

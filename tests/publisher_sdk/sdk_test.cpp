#include "sdk_test.h"

#include "engine/core/clock.h"
#include "engine/core/guard.h"
#include "engine/io/files.h"
#include "platform/settings.h"
#include "publisher_sdk/core/varnel_main.h"

namespace publisher_sdk {
namespace {

using engine::Clock;

constexpr float kFrame = 1.f / 20;
/// How long a frame waits for the workers. Twice the frame, so that a loaded machine does not run into a time-out.
constexpr double kPatience = 2 * kFrame;
constexpr char kStorePath[] = "data/Sdk/Data.txt";

}  // namespace

SdkTest::SdkTest() {
  setenv("TZ", "<+02>-2", 1);
  tzset();
  Clock::UseVirtual(engine::ToUtc(*engine::ParseDateTime("2026-03-01T10:00:00")));
  engine::Paths::SetData(folder.Path());
  UseHost(server.Url());
  server.Serve("*", {.body = "{}"});
}

SdkTest::~SdkTest() { EXPECT_EQ(engine::FailureCount(), 0) << "exceptions caught by the engine"; }

void SdkTest::UseHost(const std::string& address) {
  platform::Settings settings{.deviceId = "Device-7"};
  settings.hosts.FillFrom(address);
  platform::Settings::SetCurrent(settings);
}

void SdkTest::BeginLaunch() {
  world.emplace();
  VarnelMain::Init({.packageId = "com.Example.Game", .productName = "Example Game", .version = "1.2B"});
}

void SdkTest::Launch() {
  BeginLaunch();
  ASSERT_TRUE(WaitUntil(VarnelMain::InitComplete));
  Wait(1.5);
}

void SdkTest::Quit() {
  world->Quit();
  world.reset();
}

void SdkTest::Restart() {
  Quit();
  Launch();
}

void SdkTest::Wait(double seconds) {
  std::ignore = WaitUntil([] { return false; }, seconds - kFrame / 2);
}

bool SdkTest::WaitUntil(const std::function<bool()>& condition, double limit) {
  for (const double end = Clock::RealTime() + limit; !condition();) {
    if (Clock::RealTime() >= end) return false;
    world->Step(kFrame);
    Clock::WaitUntilIdle(kPatience);
  }
  return true;
}

std::vector<Json> SdkTest::Bodies(const std::string& path) const {
  std::vector<Json> bodies;
  for (const auto& request : server.Requests()) {
    if (request.path == path) bodies.push_back(Json::parse(request.body));
  }
  return bodies;
}

std::vector<Json> SdkTest::Records(const std::string& path) const {
  std::vector<Json> records = Bodies(path);
  for (Json& record : records) record = Json::parse(record.at("data").get<std::string>());
  return records;
}

std::vector<Json> SdkTest::Values(const std::string& path, const std::string& key) const {
  std::vector<Json> values;
  for (const Json& record : Records(path)) values.push_back(record.at(key));
  return values;
}

std::string SdkTest::StoreFile() const { return engine::ReadFile(folder / kStorePath); }

Json SdkTest::Stored(const std::string& key) const {
  const Json text = Json::parse(StoreFile()).value(key, Json());
  return text.is_null() ? text : Json::parse(text.get<std::string>());
}

void SdkTest::WriteStoreFile(const std::string& text) const { engine::WriteFile(folder / kStorePath, text); }

}  // namespace publisher_sdk

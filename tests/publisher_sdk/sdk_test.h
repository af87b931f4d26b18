#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "engine/core/world.h"
#include "engine/io/http.h"
#include "publisher_sdk/core/json_text.h"
#include "publisher_sdk/logs/dwh_log.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_http_server.h"

namespace publisher_sdk {

constexpr char kGatewayPath[] = "/kapigateway/abtestingservice/rmconfigs/getRemoteConfigsByFilters";
constexpr double kDay = 24 * 60 * 60;

/// Longer than the gap between two flushes.
constexpr double kFlushGap = 8;

/// The SDK in an empty world that can be quit and launched again, with a server that takes every record. The virtual
/// clock starts at 10:00 on 1 March 2026, two hours ahead of UTC.
class SdkTest : public testing::Test {
 protected:
  SdkTest();
  ~SdkTest() override;

  void UseHost(const std::string& address);
  /// A new world, with the SDK told to start.
  void BeginLaunch();
  /// The same, and on until the SDK has started and made its first flush.
  void Launch();
  void Quit();
  void Restart();

  void Wait(double seconds);
  [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, double limit = 60);

  /// What was posted to `path`, oldest first: the bodies, the records in them, and one field of each record.
  std::vector<Json> Bodies(const std::string& path) const;
  std::vector<Json> Records(const std::string& path) const;
  std::vector<Json> Values(const std::string& path, const std::string& key) const;

  /// The store file: its text, and one value in it (null when absent).
  std::string StoreFile() const;
  Json Stored(const std::string& key) const;
  void WriteStoreFile(const std::string& text) const;

  static void StartLevel(int level) { DWHLog::Log().LevelLog(level, 0, 0, "Normal", LevelStatus::Fail); }
  static void PassLevel(int level) { DWHLog::Log().LevelLog(level, 0, 0, "Normal", LevelStatus::Pass); }

  TempDir folder;
  LogCapture log;
  TestHttpServer server;
  engine::Http http;
  std::optional<engine::World> world;
};

}  // namespace publisher_sdk

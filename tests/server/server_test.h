#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/io/files.h"
#include "engine/io/http.h"
#include "support/process.h"
#include "support/temp_dir.h"

/// `pelmora-server` as a process of its own, spoken to over loopback.
class ServerTest : public testing::Test {
 protected:
  /// Kills the one that runs, if any, and starts another on the same folder. `mostFiles`, when given, is what the
  /// server may open, and so what decides how many connections it can hold.
  void Start(std::vector<std::string> arguments = {}, int mostFiles = 0) {
    arguments.insert(arguments.begin(), {engine::Paths::Programs() / "pelmora-server", "--data-dir", folder / "data",
                                         "--content-dir", folder / "content", "--port", "0"});
    if (mostFiles > 0) arguments.insert(arguments.begin(), {"prlimit", "--nofile=" + std::to_string(mostFiles)});
    const std::string greeting = server.emplace(arguments, true).ReadLine().value();
    ASSERT_TRUE(greeting.starts_with("listening on http://127.0.0.1:")) << greeting;
    address = greeting.substr(greeting.find("http"));
  }

  engine::HttpResponse Get(const std::string& path) const { return engine::Http::Fetch({.url = address + path}); }
  int Port() const { return std::stoi(address.substr(address.rfind(':') + 1)); }

  TempDir folder;
  engine::Http http;
  std::optional<Process> server;
  std::string address;
};

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "bench_support/measure.h"
#include "engine/io/http.h"
#include "support/slow_clients.h"
#include "support/temp_dir.h"

namespace {

/// Past this a login counts as unanswered; the game itself gives up at 15 s.
constexpr long kPatienceSeconds = 30;
/// Between logins, so that the run outlasts the server's 5 s deadline and the trickling clients are cut and come back.
constexpr auto kPause = std::chrono::milliseconds(120);

/// A new player's login on loopback while another address holds `idle` sockets that send nothing and `trickling` ones
/// that send a byte of a request every 100 ms and connect again when cut. Budget: under a second, whatever the crowd.
void LoginBesideSlowClients(benchmark::State& state) {
  const auto idle = static_cast<int>(state.range(0)), trickling = static_cast<int>(state.range(1));
  if (!CanOpenFiles(idle + trickling + 100)) return state.SkipWithError("this process may not open enough files");
  const TempDir folder;
  const engine::Http http;
  Process server({"pelmora-server", "--data-dir", folder.Path(), "--port", "0"});
  const std::string greeting = server.ReadLine().value();
  const std::string address = greeting.substr(greeting.find("http"));
  const SlowClients crowd(std::stoi(address.substr(address.rfind(':') + 1)), idle, trickling);

  std::vector<double> times;
  int player = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(kPause);
    engine::HttpResponse answer;
    const nlohmann::json login{{"customId", "bench-" + std::to_string(++player)}, {"createAccount", true}};
    times.push_back(bench::Milliseconds([&] {
      answer = engine::Http::Fetch({.url = address + "/backend/login",
                                    .method = "POST",
                                    .headers = {{"Content-Type", "application/json"}},
                                    .body = login.dump(),
                                    .timeout = kPatienceSeconds});
    }));
    state.SetIterationTime(times.back() / 1000);
    if (!answer.IsSuccess()) {
      state.SkipWithError(("a login went unanswered: " + answer.error).c_str());
      break;
    }
  }
  state.counters["p50_ms"] = bench::Percentile(times, 0.5);
  state.counters["p99_ms"] = bench::Percentile(times, 0.99);
  state.counters["reconnections"] = crowd.Reconnections();
}

BENCHMARK(LoginBesideSlowClients)
    ->ArgNames({"idle", "trickling"})
    ->Args({0, 0})
    ->Args({300, 0})
    ->Args({1000, 300})
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench_support/measure.h"
#include "engine/io/http.h"
#include "support/temp_dir.h"

using nlohmann::json;

namespace {

constexpr int kRankedPlayers = 100'000;

/// A full server, and a player in its last place, whose position is the dearest to count.
class FullServer {
 public:
  FullServer() {
    const std::string greeting = server_.ReadLine().value();
    address_ = greeting.substr(greeting.find("http"));
    const json session = json::parse(Call("login", {{"customId", "bench"}, {"createAccount", true}}));
    ticket_ = session.at("ticket");
    playerId = session.at("playerId");
    Call("update-statistics", json::parse(R"({"statistics": [{"name": "lb_iq", "value": 0}]})"));
  }

  std::string Call(const std::string& name, const json& request) const {
    const engine::HttpResponse response =
        engine::Http::Fetch({address_ + "/backend/" + name,
                             "POST",
                             {{"Authorization", "Bearer " + ticket_}, {"Content-Type", "application/json"}},
                             request.dump()});
    if (!response.IsSuccess()) throw std::runtime_error(name + ": " + response.error);
    return response.body;
  }

  std::string playerId;

 private:
  TempDir folder_;
  engine::Http http_;
  Process server_{{"pelmora-server", "--data-dir", folder_.Path(), "--port", "0", "--sample-players",
                   std::to_string(kRankedPlayers - 1)}};
  std::string address_, ticket_;
};

/// From the request to the whole answer, on loopback. Budget: 20 ms.
void LeaderboardRead(benchmark::State& state, const char* call, int count, int lastPosition) {
  const FullServer server;
  const json request{{"statistic", "lb_iq"}, {"start", 0}, {"playerId", server.playerId}, {"count", count}};
  std::vector<double> times;
  std::string answer;
  for (auto _ : state) times.push_back(bench::Milliseconds([&] { answer = server.Call(call, request); }));
  if (json::parse(answer).at("entries").back().at("position") != lastPosition) state.SkipWithError("a wrong page");
  state.counters["p50_ms"] = bench::Percentile(times, 0.5);
  state.counters["p99_ms"] = bench::Percentile(times, 0.99);
}

BENCHMARK_CAPTURE(LeaderboardRead, Top, "get-leaderboard", 100, 99)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LeaderboardRead, AroundTheLast, "get-leaderboard-around", 5, kRankedPlayers - 1)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace

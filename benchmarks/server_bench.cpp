#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "bench_support/measure.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "support/slow_clients.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// Past this a login counts as unanswered; the game itself gives up at 15 s.
constexpr long kPatienceSeconds = 30;
/// Between logins, so that the run outlasts the server's 5 s deadline and the trickling clients are cut and come back.
constexpr auto kPause = std::chrono::milliseconds(120);

/// How long the slow clients below wait for an answer once their request is whole.
constexpr auto kAnswerPatience = 10s;

/// `pelmora-server` on a free port, and when the case gives nginx's `limit_conn`, nginx in front of it as
/// docs/backend.md sets it up, on plain HTTP; the clients then go to nginx. The cases below that have an argument
/// `nginx` measure the server alone with 0, so that one run shows both side by side; nginx must then be installed.
class Served {
 public:
  explicit Served(long nginxLimit) {
    server_.emplace(std::vector<std::string>{"pelmora-server", "--data-dir", folder_ / "data", "--port", "0"});
    const std::string greeting = server_->ReadLine().value();
    address_ = greeting.substr(greeting.find("http"));
    serverPort_ = std::stoi(address_.substr(address_.rfind(':') + 1));
    if (nginxLimit > 0) StartNginx(nginxLimit);
  }
  ~Served() {
    if (nginx_) nginx_->Kill(SIGTERM);
  }
  Served(const Served&) = delete;
  Served& operator=(const Served&) = delete;

  /// Where the clients go.
  int Port() const { return nginx_ ? nginxPort_ : serverPort_; }
  bool IsReady() const { return !nginx_ || nginxPort_ != 0; }
  const std::string& ServerAddress() const { return address_; }
  double ServerMegabytes() const { return ResidentMegabytes(server_->Id()); }
  double ServerPeakMegabytes() const { return bench::PeakMegabytes(*server_); }
  /// Its master and its workers together; 0 without nginx.
  double NginxMegabytes() const {
    if (!nginx_) return 0;
    double sum = ResidentMegabytes(nginx_->Id());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      std::ifstream stat(entry.path() / "stat");
      std::string id, name, state;
      pid_t parent = 0;
      if (stat >> id >> name >> state >> parent && parent == nginx_->Id()) sum += ResidentMegabytes(std::stoi(id));
    }
    return sum;
  }

 private:
  static double ResidentMegabytes(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string word; status >> word;) {
      if (double kilobytes = 0; word == "VmRSS:" && status >> kilobytes) return kilobytes / 1024;
    }
    return 0;
  }

  static int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in any{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof any;
    const bool isBound = bind(probe, reinterpret_cast<const sockaddr*>(&any), sizeof any) == 0 &&
                         getsockname(probe, reinterpret_cast<sockaddr*>(&any), &size) == 0;
    close(probe);
    if (!isBound) throw std::runtime_error("no free port");
    return ntohs(any.sin_port);
  }

  /// The stock configuration's workers and connections, and the block of docs/backend.md without TLS.
  void StartNginx(long limit) {
    const int port = FreePort();
    const auto folder = folder_ / "nginx";
    std::filesystem::create_directories(folder);
    engine::WriteFile(folder / "nginx.conf", fmt::format(R"(
{user}
worker_processes auto;
pid {folder}/nginx.pid;
error_log {folder}/error.log;
events {{ worker_connections 768; }}
http {{
  access_log off;
  client_body_temp_path {folder}/body;
  proxy_temp_path {folder}/proxy;
  fastcgi_temp_path {folder}/fastcgi;
  uwsgi_temp_path {folder}/uwsgi;
  scgi_temp_path {folder}/scgi;
  limit_conn_zone $binary_remote_addr zone=pelmora_clients:10m;
  server {{
    listen 127.0.0.1:{port};
    client_header_timeout 10s;
    client_body_timeout 10s;
    client_max_body_size 1m;
    limit_conn pelmora_clients {limit};
    location / {{
      proxy_pass http://127.0.0.1:{upstream};
      proxy_set_header Host $host;
      proxy_read_timeout 30s;
    }}
  }}
}}
)",
                                                         fmt::arg("user", geteuid() == 0 ? "user root;" : ""),
                                                         fmt::arg("folder", folder.string()), fmt::arg("port", port),
                                                         fmt::arg("upstream", serverPort_), fmt::arg("limit", limit)));
    try {
      nginx_.emplace(std::vector<std::string>{"nginx", "-c", folder / "nginx.conf", "-g", "daemon off;"});
    } catch (const std::exception&) {
      return;
    }
    for (int wait = 0; wait < 50; ++wait) {
      if (const int probe = ConnectFrom("127.0.0.1", port); probe >= 0) {
        close(probe);
        nginxPort_ = port;
        return;
      }
      std::this_thread::sleep_for(100ms);
    }
  }

  TempDir folder_;
  std::optional<Process> server_, nginx_;
  std::string address_;
  int serverPort_ = 0, nginxPort_ = 0;
};

/// A new player's login on loopback while another address holds `idle` sockets that send nothing and `trickling` ones
/// that send a byte of a request every 100 ms and connect again when cut. Budget: under a second, whatever the crowd.
void LoginBesideSlowClients(benchmark::State& state) {
  const auto idle = static_cast<int>(state.range(0)), trickling = static_cast<int>(state.range(1));
  if (!CanOpenFiles(idle + trickling + 100)) return state.SkipWithError("this process may not open enough files");
  const engine::Http http;
  const Served served(0);
  const std::string& address = served.ServerAddress();
  const SlowClients crowd(served.Port(), idle, trickling);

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

/// What the slow logins below came to.
struct Tally {
  int asked = 0;
  int answered = 0;
  /// Answered with another status, such as a proxy's 503; the rest were cut or never answered.
  int refused = 0;
};

/// `players` clients on `from` that each send a new player's login with its body `late` after its headers, take the
/// answer, and come again, for `length`.
Tally SlowLogins(int port, const std::string& from, int players, std::chrono::milliseconds late,
                 Clock::duration length) {
  struct Player {
    int socket = -1;
    Clock::time_point since;
    bool isWhole = false;
    std::string body, answer;
  };
  Tally tally;
  std::vector<Player> crowd(static_cast<std::size_t>(players));
  const auto finish = [&](Player& player) {
    if (player.answer.starts_with("HTTP/1.1 200")) {
      ++tally.answered;
    } else if (player.answer.starts_with("HTTP/1.1 ")) {
      ++tally.refused;
    }
    close(std::exchange(player.socket, -1));
  };
  const auto end = Clock::now() + length;
  for (;;) {
    const auto now = Clock::now();
    for (Player& player : crowd) {
      if (player.socket >= 0 || now >= end) continue;
      player = {.socket = ConnectFrom(from, port), .since = now, .isWhole = false, .body = {}, .answer = {}};
      ++tally.asked;
      const nlohmann::json login{{"customId", fmt::format("bench-{}-{}", from, tally.asked)}, {"createAccount", true}};
      player.body = login.dump();
      const std::string header = fmt::format(
          "POST /backend/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nConnection: close\r\n"
          "Content-Length: {}\r\n\r\n",
          player.body.size());
      if (player.socket >= 0 && send(player.socket, header.data(), header.size(), MSG_NOSIGNAL) < 0) finish(player);
    }
    std::vector<pollfd> ready;
    for (const Player& player : crowd) {
      if (player.socket >= 0) ready.push_back({.fd = player.socket, .events = POLLIN, .revents = 0});
    }
    if (ready.empty()) {
      if (now >= end) break;
      std::this_thread::sleep_for(10ms);
      continue;
    }
    poll(ready.data(), ready.size(), 20);
    for (Player& player : crowd) {
      if (player.socket < 0) continue;
      const auto waited = Clock::now() - player.since;
      if (!player.isWhole && waited >= late) {
        player.isWhole = true;
        send(player.socket, player.body.data(), player.body.size(), MSG_NOSIGNAL);
      }
      char part[512];
      const ssize_t got = recv(player.socket, part, sizeof part, MSG_DONTWAIT);
      if (got > 0) player.answer.append(part, static_cast<std::size_t>(got));
      const bool isEnded = got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
      if (isEnded || player.answer.size() >= 12 || waited > late + kAnswerPatience) finish(player);
    }
  }
  return tally;
}

/// Idle connections opened at about `perSecond` from `addresses` addresses, 127.0.0.2 on, each of which keeps at most
/// `held` of its own and lets its oldest go with a reset: a crowd that stays under any limit of one address.
class Flood {
 public:
  Flood(int port, int addresses, int perSecond, std::size_t held) {
    for (int thread = 0; thread < kThreads; ++thread) {
      std::vector<std::string> mine;
      for (int address = thread; address < addresses; address += kThreads) {
        mine.push_back(fmt::format("127.0.0.{}", 2 + address));
      }
      const double rate = static_cast<double>(perSecond) * static_cast<double>(mine.size()) / addresses;
      threads_.emplace_back([this, port, held, rate, mine = std::move(mine)] { Run(port, held, rate, mine); });
    }
  }
  ~Flood() {
    isEnding_ = true;
    for (std::thread& thread : threads_) thread.join();
  }
  Flood(const Flood&) = delete;
  Flood& operator=(const Flood&) = delete;

  int Opened() const { return opened_; }

 private:
  static constexpr int kThreads = 16;
  static constexpr double kCatchUp = 0.01;

  static void Reset(int socket) {
    const linger now{.l_onoff = 1, .l_linger = 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    close(socket);
  }

  void Run(int port, std::size_t held, double rate, const std::vector<std::string>& addresses) {
    std::vector<std::deque<int>> sockets(addresses.size());
    const auto start = Clock::now();
    std::size_t next = 0;
    for (long made = 0; !isEnding_;) {
      const double due = rate * std::chrono::duration<double>(Clock::now() - start).count();
      if (static_cast<double>(made) >= due) {
        std::this_thread::sleep_for(1ms);
        continue;
      }
      // What a stalled connect left undone is let go rather than made up in a burst, which would overflow the
      // server's listening queue and stall the connects again.
      made = std::max(made, static_cast<long>(due - rate * kCatchUp));
      std::deque<int>& own = sockets[next];
      if (const int socket = ConnectFrom(addresses[next], port); socket >= 0) {
        own.push_back(socket);
        ++opened_;
      }
      if (own.size() > held) {
        Reset(own.front());
        own.pop_front();
      }
      ++made;
      next = (next + 1) % addresses.size();
    }
    for (const auto& own : sockets) std::ranges::for_each(own, Reset);
  }

  std::atomic<bool> isEnding_ = false;
  std::atomic<int> opened_ = 0;
  std::vector<std::thread> threads_;
};

/// 1,000 clients on one address that each ask for the largest board and read none of it: the server's resident size
/// at rest, a second after all were answered, at its peak, and 90 s after they are gone; and nginx's beside it. Budget:
/// a few tens of MB while they wait, and the size at rest again after.
void StalledReadersOfABoard(benchmark::State& state) {
  const auto clients = static_cast<int>(state.range(0));
  const long nginxLimit = state.range(1);
  constexpr int kLittle = 4096;
  if (!CanOpenFiles(clients + 100)) return state.SkipWithError("this process may not open enough files");
  const Served served(nginxLimit);
  if (!served.IsReady()) return state.SkipWithError("nginx is not installed or did not start");
  std::filesystem::path board;
  for (const auto& file : std::filesystem::directory_iterator(engine::Paths::Content() / "files")) {
    if (board.empty() || file.file_size() > std::filesystem::file_size(board)) board = file.path();
  }
  const std::string ask = fmt::format("GET /{} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", board.filename().string());

  for (auto _ : state) {
    state.counters["rest_mb"] = served.ServerMegabytes();
    state.counters["nginx_rest_mb"] = served.NginxMegabytes();
    std::vector<int> sockets;
    for (int n = 0; n < clients; ++n) {
      const int socket = ConnectFrom("127.0.0.2", served.Port(), kLittle);
      if (socket < 0) continue;
      sockets.push_back(socket);
      send(socket, ask.data(), ask.size(), MSG_NOSIGNAL);
    }
    int answered = 0;
    for (const int socket : sockets) {
      pollfd ready{.fd = socket, .events = POLLIN, .revents = 0};
      answered += poll(&ready, 1, 10'000) == 1 ? 1 : 0;
    }
    std::this_thread::sleep_for(1s);
    state.counters["answering"] = answered;
    state.counters["held_mb"] = served.ServerMegabytes();
    state.counters["peak_mb"] = served.ServerPeakMegabytes();
    state.counters["nginx_held_mb"] = served.NginxMegabytes();
    for (const int socket : sockets) close(socket);
    std::this_thread::sleep_for(90s);
    state.counters["after_mb"] = served.ServerMegabytes();
    state.counters["nginx_after_mb"] = served.NginxMegabytes();
  }
}

BENCHMARK(StalledReadersOfABoard)
    ->ArgNames({"clients", "nginx"})
    ->Args({1000, 0})
    ->Args({1000, 1024})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// A player on an address of its own whose login's body comes `late_ms` after its headers, again and again, beside 49
/// addresses that open idle connections at about `flood_per_s` and keep up to 250 each. Budget: every login answered.
void LateLoginsBesideAFloodOfAddresses(benchmark::State& state) {
  const auto perSecond = static_cast<int>(state.range(0));
  const std::chrono::milliseconds late(state.range(1));
  const long nginxLimit = state.range(2);
  constexpr int kAddresses = 49;
  constexpr std::size_t kHeld = 250;
  if (!CanOpenFiles(kAddresses * kHeld + 100)) return state.SkipWithError("this process may not open enough files");
  const Served served(nginxLimit);
  if (!served.IsReady()) return state.SkipWithError("nginx is not installed or did not start");

  for (auto _ : state) {
    const Flood flood(served.Port(), kAddresses, perSecond, kHeld);
    // Long enough for the flood to fill the server first.
    std::this_thread::sleep_for(2s);
    const int openedBefore = flood.Opened();
    const auto start = Clock::now();
    const Tally logins = SlowLogins(served.Port(), "127.0.0.1", 1, late, 15s);
    state.counters["flood_per_s"] =
        (flood.Opened() - openedBefore) / std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["logins"] = logins.asked;
    state.counters["answered"] = logins.answered;
  }
}

BENCHMARK(LateLoginsBesideAFloodOfAddresses)
    ->ArgNames({"flood_per_s", "late_ms", "nginx"})
    ->Args({54'000, 500, 0})
    ->Args({54'000, 500, 1024})
    ->Args({11'000, 3000, 0})
    ->Args({11'000, 3000, 1024})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// `players` honest clients on one address, as behind a carrier's NAT, whose logins' bodies each come `late_ms` after
/// their headers, for 10 s. Budget: every request answered.
void SlowPlayersBehindOneAddress(benchmark::State& state) {
  const auto players = static_cast<int>(state.range(0));
  const std::chrono::milliseconds late(state.range(1));
  const long nginxLimit = state.range(2);
  if (!CanOpenFiles(players + 100)) return state.SkipWithError("this process may not open enough files");
  const Served served(nginxLimit);
  if (!served.IsReady()) return state.SkipWithError("nginx is not installed or did not start");

  for (auto _ : state) {
    const Tally logins = SlowLogins(served.Port(), "127.0.0.2", players, late, 10s);
    state.counters["requests"] = logins.asked;
    state.counters["answered"] = logins.answered;
    state.counters["refused"] = logins.refused;
    state.counters["lost"] = logins.asked - logins.answered - logins.refused;
  }
}

BENCHMARK(SlowPlayersBehindOneAddress)
    ->ArgNames({"players", "late_ms", "nginx"})
    ->Args({600, 1500, 0})
    ->Args({600, 1500, 64})
    ->Args({600, 1500, 1024})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

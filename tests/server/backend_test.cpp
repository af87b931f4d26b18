#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/io/files.h"
#include "server_test.h"
#include "support/slow_clients.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

class BackendServerTest : public ServerTest {
 protected:
  struct Player {
    std::string id, ticket;
  };

  BackendServerTest() { Start(); }

  json CallRaw(const Player& player, const std::string& name, const std::string& body) const {
    return json::parse(
        engine::Http::Fetch({address + "/backend/" + name,
                             "POST",
                             {{"Authorization", "Bearer " + player.ticket}, {"Content-Type", "application/json"}},
                             body})
            .body);
  }
  json Call(const Player& player, const std::string& name, const json& body) const {
    return CallRaw(player, name, body.dump());
  }
  /// 0 for a success.
  static int CodeOf(const json& answer) { return answer.value("/error/code"_json_pointer, 0); }

  Player LogIn(const std::string& name) const {
    const json answer = Call({}, "login", {{"customId", "device-" + name}, {"createAccount", true}});
    const Player player{answer.at("playerId"), answer.at("ticket")};
    Call(player, "set-name", {{"displayName", name}});
    return player;
  }
  /// An ordinary login that waits for its answer no longer than `seconds`, as the game's own limit does.
  engine::HttpResponse QuickLogin(double seconds) const {
    return engine::Http::Fetch({.url = address + "/backend/login",
                                .method = "POST",
                                .headers = {{"Content-Type", "application/json"}},
                                .body = R"({"customId": "device-quick", "createAccount": true})",
                                .timeout = seconds});
  }
  int Post(const Player& player, json update) const {
    update["name"] = "lb_iq";
    return CodeOf(Call(player, "update-statistics", {{"statistics", json::array({update})}}));
  }
  json Top(const Player& player, int start = 0) const {
    return Call(player, "get-leaderboard", {{"statistic", "lb_iq"}, {"start", start}, {"count", 100}});
  }
  json Around(const Player& player, int count) const {
    return Call(player, "get-leaderboard-around", {{"statistic", "lb_iq"}, {"playerId", player.id}, {"count", count}});
  }
  /// "<position> <name> <value>" for each entry.
  static std::vector<std::string> Lines(const json& page) {
    std::vector<std::string> lines;
    for (const json& entry : page.at("entries")) {
      const std::string name = entry["profile"]["displayName"];
      lines.push_back(entry["position"].dump() + " " + name + " " + entry["value"].dump());
    }
    return lines;
  }

  /// A new player's login in two parts, for a client that sends its body well after its headers.
  struct SlowLogin {
    std::string header, body;
  };
  static SlowLogin SlowLoginOf(const std::string& name) {
    const std::string body = json{{"customId", "device-" + name}, {"createAccount", true}}.dump();
    return {fmt::format("POST /backend/login HTTP/1.1\r\nContent-Length: {}\r\n\r\n", body.size()), body};
  }
  static bool Sends(int socket, std::string_view what) {
    return send(socket, what.data(), what.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(what.size());
  }
  /// How many of `sockets` are answered with 200 within 5 s each; closes them.
  static int CountAnswered(const std::vector<int>& sockets) {
    int answered = 0;
    for (const int socket : sockets) {
      pollfd ready{.fd = socket, .events = POLLIN, .revents = 0};
      char start[12] = {};
      if (poll(&ready, 1, 5000) == 1 && recv(socket, start, sizeof start, MSG_WAITALL) == sizeof start &&
          std::string_view(start, sizeof start) == "HTTP/1.1 200") {
        ++answered;
      }
      close(socket);
    }
    return answered;
  }

  const json write{{"data", {{"save", "'); DROP TABLE data; --"}}}, {"permission", "private"}};
  const json read{{"keys", {"save", "absent"}}};
};

TEST_F(BackendServerTest, ATicketOpensOnlyItsOwnDataWhichSurvivesAKill) {
  const Player ann = LogIn("ann"), bob = LogIn("bob");
  ASSERT_EQ(CodeOf(Call(ann, "set-data", write)), 0);
  server->Kill();
  EXPECT_EQ(server->ReadLine(), std::nullopt) << "nothing is logged";
  for (const auto& file : std::filesystem::directory_iterator(folder / "data")) {
    for (const std::string& secret : {ann.ticket, std::string("device-ann")}) {
      EXPECT_EQ(engine::ReadFile(file).find(secret), std::string::npos) << file;
    }
  }

  Start();
  EXPECT_EQ(LogIn("ann").id, ann.id);
  EXPECT_EQ(Call(ann, "get-data", read)["data"],
            json({{"save", {{"value", write["data"]["save"]}, {"permission", "private"}}}}));
  EXPECT_EQ(Call(bob, "get-data", {{"keys", {"save"}}, {"playerId", ann.id}})["data"], json::object());
  for (const char* name : {"link-social", "set-name", "set-avatar", "get-data", "set-data", "update-statistics",
                           "get-leaderboard", "get-leaderboard-around"}) {
    for (const std::string& ticket : {std::string(), ann.id}) EXPECT_EQ(CodeOf(Call({"", ticket}, name, read)), 401);
  }
}

TEST_F(BackendServerTest, AMalformedCallGetsAnErrorRecordAndChangesNothing) {
  const Player ann = LogIn("ann");
  const std::tuple<const char*, std::string, int> cases[] = {
      {"login", "{", 400},
      {"login", std::string(200'000, '[') + std::string(200'000, ']'), 400},
      {"login", R"({"customId": ""})", 400},
      {"login", R"({"customId": "stranger"})", 404},
      {"login", std::string(2 << 20, ' '), 413},
      {"set-name", R"({"displayName": 5})", 400},
      {"set-avatar", R"({"avatarUrl": "file:///etc/passwd"})", 400},
      {"get-data", R"({"keys": [1]})", 400},
      {"set-data", R"({"data": {"save": "x", "z": 1}, "permission": "private"})", 400},
      {"update-statistics", R"({"statistics": [{"name": "lb_iq", "value": 1}, 7]})", 400},
      {"update-statistics", R"({"statistics": [{"name": "lb_iq", "value": 4294967297}]})", 400},
      {"get-leaderboard", R"({"statistic": "lb_iq", "start": 0, "count": 101})", 400},
      {"no-such-call", "{}", 404},
  };
  for (const auto& [name, body, code] : cases) EXPECT_EQ(CodeOf(CallRaw(ann, name, body)), code) << body.substr(0, 80);
  EXPECT_EQ(Call(ann, "get-data", read)["data"], json::object());
  EXPECT_THAT(Lines(Top(ann)), ElementsAre());
}

TEST_F(BackendServerTest, RanksByTheHighestValueAndThenByWhoCameFirst) {
  const Player a = LogIn("a"), b = LogIn("b"), c = LogIn("c"), d = LogIn("d"), unranked = LogIn("e");
  for (const auto& [player, value] : {std::pair{a, 10}, {b, 30}, {c, -5}, {d, 50}, {a, 30}, {b, 30}, {d, 1}}) {
    EXPECT_EQ(Post(player, {{"value", value}}), 0);
  }
  EXPECT_THAT(Lines(Top(a)), ElementsAre("0 d 50", "1 b 30", "2 a 30", "3 c -5"));
  EXPECT_THAT(Lines(Top(a, 3)), ElementsAre("3 c -5"));
  EXPECT_THAT(Lines(Around(a, 3)), ElementsAre("1 b 30", "2 a 30", "3 c -5"));
  EXPECT_THAT(Lines(Around(d, 3)), ElementsAre("0 d 50", "1 b 30", "2 a 30"));
  EXPECT_THAT(Lines(Around(c, 1)), ElementsAre("3 c -5"));
  EXPECT_THAT(Lines(Around(unranked, 5)), ElementsAre());
}

TEST_F(BackendServerTest, AHeaderWithAControlCharacterIsABadRequest) {
  const Player ann = LogIn("ann");
  // Each a call that the ticket alone would carry through.
  const std::pair<const char*, json> calls[] = {
      {"link-social", {{"accessToken", "social"}}},
      {"set-name", {{"displayName", "x"}}},
      {"set-avatar", {{"avatarUrl", "https://elsewhere.example/a.png"}}},
      {"get-data", read},
      {"set-data", write},
      {"update-statistics", {{"statistics", {{{"name", "lb_iq"}, {"value", 1}}}}}},
      {"get-leaderboard", {{"statistic", "lb_iq"}, {"start", 0}, {"count", 1}}},
      {"get-leaderboard-around", {{"statistic", "lb_iq"}, {"playerId", ann.id}, {"count", 1}}},
  };
  const auto raw = [&](const char* call, const json& body, const std::string& header) {
    return Exchange("127.0.0.1", Port(),
                    fmt::format("POST /backend/{} HTTP/1.1\r\n{}\r\nContent-Length: {}\r\n\r\n{}", call, header,
                                body.dump().size(), body.dump()));
  };
  const std::string ticket = "Authorization: Bearer " + ann.ticket;
  for (const auto& [call, body] : calls) {
    for (const std::string& header :
         {ticket + std::string("\0", 1) + "more", ticket + "\x01", "X-Note: a\x7f\r\n" + ticket}) {
      EXPECT_THAT(raw(call, body, header), testing::StartsWith("HTTP/1.1 400 ")) << call;
    }
  }
  EXPECT_EQ(Call(ann, "get-data", read)["data"], json::object()) << "nothing was written";
  EXPECT_THAT(Lines(Top(ann)), ElementsAre());
  for (const auto& [call, body] : calls)
    EXPECT_THAT(raw(call, body, ticket), testing::StartsWith("HTTP/1.1 200 ")) << call;
}

TEST_F(BackendServerTest, GivesTheSamplesAvatarsOnThePublicAddressWhateverTheHostHeaderSays) {
  const Player ann = LogIn("ann");
  const auto avatars = [&] {
    const json page = json::parse(engine::Http::Fetch({address + "/backend/get-leaderboard",
                                                       "POST",
                                                       {{"Authorization", "Bearer " + ann.ticket},
                                                        {"Host", "elsewhere.example"},
                                                        {"Content-Type", "application/json"}},
                                                       R"({"statistic": "lb_iq", "start": 0, "count": 2})"})
                                      .body);
    std::vector<std::string> urls;
    for (const json& entry : page.at("entries")) urls.push_back(entry["profile"]["avatarUrl"]);
    return urls;
  };
  Start({"--sample-players", "2"});
  EXPECT_THAT(avatars(), testing::Each(testing::MatchesRegex(address + "/Live/ShareResource/Avatar/[3-9]\\.png")));
  EXPECT_EQ(Process({"pelmora-server", "--data-dir", folder / "other", "--public-address", "ftp://x"}, true).Finish(),
            2);
  Start({"--sample-players", "2", "--public-address", "https://pelmora.example.org/"});
  EXPECT_THAT(
      avatars(),
      testing::Each(testing::MatchesRegex("https://pelmora\\.example\\.org/Live/ShareResource/Avatar/[3-9]\\.png")));
}

TEST_F(BackendServerTest, ANewSeasonStartsEmptyAndRefusesTheOldVersion) {
  const Player ann = LogIn("ann");
  EXPECT_EQ(Post(ann, {{"value", 90}, {"version", 0}}), 0);
  Start({"--new-season", "lb_iq"});
  EXPECT_EQ(Post(ann, {{"value", 95}, {"version", 0}}), 409);
  EXPECT_EQ(Post(ann, {{"value", 10}, {"version", 1}}), 0);
  EXPECT_EQ(Top(ann)["version"], 1);
  EXPECT_THAT(Lines(Top(ann)), ElementsAre("0 ann 10"));
}

TEST_F(BackendServerTest, ASocialAccountLinksToOnePlayer) {
  const Player ann = LogIn("ann"), bob = LogIn("bob");
  const json token{{"accessToken", "social"}};
  EXPECT_EQ(CodeOf(Call({}, "login-social", token)), 404);
  EXPECT_EQ(CodeOf(Call(ann, "link-social", token)), 0);
  EXPECT_EQ(CodeOf(Call(bob, "link-social", token)), 1011);
  EXPECT_EQ(Call({}, "login-social", token)["playerId"], ann.id);
  EXPECT_EQ(CodeOf(Call(bob, "link-social", {{"accessToken", "social"}, {"force", true}})), 0);
  EXPECT_EQ(Call({}, "login-social", token)["playerId"], bob.id);
}

TEST_F(BackendServerTest, HoldsAsManySamplesAsThisStartAsksFor) {
  const Player ann = LogIn("ann");
  for (const int count : {5, 5, 2, 0}) {
    Start({"--sample-players", std::to_string(count)});
    EXPECT_THAT(Lines(Top(ann)), testing::AllOf(testing::SizeIs(count), testing::Each(testing::HasSubstr("Sample"))));
  }
}

TEST_F(BackendServerTest, SetsADamagedDatabaseAside) {
  server->Kill(SIGTERM);
  engine::WriteFile(folder / "data/backend.db", std::string(5000, 'x'));
  server.emplace(std::vector<std::string>{"pelmora-server", "--data-dir", folder / "data", "--port", "0"});
  EXPECT_THAT(server->ReadLine().value(), testing::StartsWith("listening"));
  EXPECT_EQ(engine::ReadFile(folder / "data/backend.db.damaged-1"), std::string(5000, 'x'));
}

TEST_F(BackendServerTest, SocketsThatTrickleInHoldNoOneElseUpAndAreCutAtTheirDeadline) {
  // Half trickle their headers, half send whole headers at once and trickle their bodies.
  constexpr std::string_view kSlowly = "POST /backend/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n";
  constexpr std::string_view kHeader = "POST /backend/login HTTP/1.1\r\nContent-Length: 20\r\n\r\n";
  constexpr std::string_view kBody = R"({"customId": "slow"})";
  const sockaddr_in target{AF_INET, htons(static_cast<in_port_t>(Port())), {htonl(INADDR_LOOPBACK)}};
  std::vector<pollfd> slow(16);
  std::vector<int> sockets;
  std::vector<std::string_view> trickled;
  for (pollfd& socket : slow) {
    socket = {.fd = sockets.emplace_back(::socket(AF_INET, SOCK_STREAM, 0)), .events = POLLIN, .revents = 0};
    ASSERT_EQ(connect(socket.fd, reinterpret_cast<const sockaddr*>(&target), sizeof target), 0);
    if (trickled.emplace_back(trickled.size() % 2 == 0 ? kSlowly : kBody) == kBody) {
      ASSERT_EQ(send(socket.fd, kHeader.data(), kHeader.size(), MSG_NOSIGNAL), kHeader.size());
    }
    ASSERT_EQ(send(socket.fd, trickled.back().data(), 1, MSG_NOSIGNAL), 1);
  }

  const engine::HttpResponse answer = QuickLogin(1);
  EXPECT_TRUE(answer.IsSuccess()) << answer.error;
  for (const pollfd& socket : slow) EXPECT_FALSE(IsEndedByServer(socket.fd)) << "they are still sending";

  // A byte every 2 s would keep a wait for each read from ever running out; a few seconds in all is the limit.
  constexpr size_t kBytesAtMost = 6;
  size_t sent = 1, ended = 0;
  const auto start = std::chrono::steady_clock::now();
  while (ended < slow.size() && sent < kBytesAtMost) {
    poll(slow.data(), slow.size(), 2000);
    ended = 0;
    for (std::size_t n = 0; n < slow.size(); ++n) {
      pollfd& socket = slow[n];
      if (socket.fd >= 0 && IsEndedByServer(socket.fd)) socket.fd = -1;
      if (socket.fd < 0) {
        ++ended;
      } else if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(2) * sent) {
        send(socket.fd, &trickled[n][sent], 1, MSG_NOSIGNAL);
      }
    }
    if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(2) * sent) ++sent;
  }
  EXPECT_EQ(ended, slow.size()) << "after " << sent << " bytes each";
  for (const int socket : sockets) close(socket);
}

TEST_F(BackendServerTest, ALoginIsAnsweredAtOnceBesideAThousandIdleAndThreeHundredTricklingSockets) {
  constexpr int kIdle = 1000, kTrickling = 300;
  if (!CanOpenFiles(kIdle + kTrickling + 100)) GTEST_SKIP() << "this process may not open enough files";
  const SlowClients crowd(Port(), kIdle, kTrickling);
  // Half a request from a third address, accepted behind the crowd.
  const int late = ConnectFrom("127.0.0.3", Port());
  ASSERT_GE(late, 0);
  ASSERT_EQ(send(late, "GET /geo", 8, MSG_NOSIGNAL), 8);
  const auto lateSince = std::chrono::steady_clock::now();

  // A server that lets the crowd queue before its workers leaves this unanswered for a minute; one that reads
  // without blocking answers it in milliseconds.
  const engine::HttpResponse answer = QuickLogin(5);
  EXPECT_TRUE(answer.IsSuccess()) << answer.error;

  // A request from the crowd's own address is answered as well.
  pollfd ended{.fd = late, .events = POLLIN, .revents = 0};
  EXPECT_EQ(poll(&ended, 1, 1500), 0) << "cut before its deadline";
  const SlowLogin login = SlowLoginOf("b");
  EXPECT_THAT(Exchange("127.0.0.2", Port(), login.header + login.body), testing::StartsWith("HTTP/1.1 200"));

  // The deadline counts from the accept, not from when the crowd lets the connection be looked at.
  EXPECT_EQ(poll(&ended, 1, 10'000), 1);
  EXPECT_TRUE(IsEndedByServer(late));
  EXPECT_LT(std::chrono::steady_clock::now() - lateSince, std::chrono::seconds(10));
  close(late);
  EXPECT_EQ(crowd.HeldIdle(), 0) << "accepted before the late one, they were cut at their deadline before it";
  EXPECT_TRUE(engine::Http::Fetch({.url = address + "/geolocation", .timeout = 5}).IsSuccess());
}

TEST_F(BackendServerTest, AFullServerMakesRoomFromTheAddressesThatHoldTheMost) {
  // Files enough for some 150 connections. Three addresses flood it with idle sockets, each with fewer than the
  // server could hold, while two clients hold one connection each: one that waits, accepted before the flood, and a
  // login whose body comes half a second after its headers.
  constexpr int kMostFiles = 200, kFloodRound = 60, kRounds = 3;
  if (!CanOpenFiles(3 * kFloodRound * kRounds + 100)) GTEST_SKIP() << "this process may not open enough files";
  Start({}, kMostFiles);
  std::vector<int> flood;
  const auto floodRound = [&] {
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
      for (int n = 0; n < kFloodRound; ++n) flood.push_back(ConnectFrom(from, Port()));
    }
  };
  const int waiting = ConnectFrom("127.0.0.6", Port());
  floodRound();
  const auto since = std::chrono::steady_clock::now();
  const SlowLogin login = SlowLoginOf("late-body");
  const int player = ConnectFrom("127.0.0.5", Port());
  ASSERT_TRUE(Sends(player, login.header));
  for (int round = 1; round < kRounds; ++round) floodRound();
  std::this_thread::sleep_until(since + std::chrono::milliseconds(500));
  ASSERT_TRUE(Sends(player, login.body));

  EXPECT_THAT(Receive(player), testing::StartsWith("HTTP/1.1 200"));
  EXPECT_FALSE(IsEndedByServer(waiting)) << "within its deadline";
  const auto cut = std::ranges::count_if(flood, [](int socket) { return IsEndedByServer(socket); });
  EXPECT_GE(cut, std::ssize(flood) - kMostFiles / 4 * 3) << "the flood made the room";
  for (const int socket : flood) close(socket);
  close(player);
  close(waiting);
}

TEST_F(BackendServerTest, SlowRequestsOfManyPlayersBehindOneAddressAreAnswered) {
  // Players behind a carrier's router share its address. More of them come while the first are still sending, and
  // every body comes 1.5 s after its headers, well within the deadline.
  constexpr int kFirst = 300, kThen = 60;
  if (!CanOpenFiles(kFirst + kThen + 100)) GTEST_SKIP() << "this process may not open enough files";
  std::vector<int> players;
  std::vector<SlowLogin> logins;
  const auto arrive = [&](int count) {
    for (int n = 0; n < count; ++n) {
      logins.push_back(SlowLoginOf(std::to_string(logins.size())));
      players.push_back(ConnectFrom("127.0.0.5", Port()));
      EXPECT_TRUE(Sends(players.back(), logins.back().header));
    }
  };
  const auto since = std::chrono::steady_clock::now();
  arrive(kFirst);
  std::this_thread::sleep_until(since + std::chrono::milliseconds(1200));
  arrive(kThen);
  std::this_thread::sleep_until(since + std::chrono::milliseconds(1500));
  for (std::size_t n = 0; n < players.size(); ++n) EXPECT_TRUE(Sends(players[n], logins[n].body));
  EXPECT_EQ(CountAnswered(players), kFirst + kThen);
}

TEST_F(BackendServerTest, LargeAnswersThatNoOneTakesGiveWayToNewOnes) {
  // A player's data at its largest, some 8 MB, asked for by clients that read none of it.
  constexpr int kKeys = 32, kKeysACall = 3, kStalled = 10, kLittle = 4096;
  const Player ann = LogIn("ann");
  json keys = json::array();
  for (int key = 0; key < kKeys; key += kKeysACall) {
    json data = json::object();
    for (int n = key; n < std::min(key + kKeysACall, kKeys); ++n) {
      keys.push_back("key" + std::to_string(n));
      data[keys.back()] = std::string(256 << 10, 'd');
    }
    ASSERT_EQ(CodeOf(Call(ann, "set-data", {{"data", data}, {"permission", "private"}})), 0);
  }
  const std::string ask = json{{"keys", keys}}.dump();
  const std::string request = fmt::format(
      "POST /backend/get-data HTTP/1.1\r\nAuthorization: Bearer {}\r\n"
      "Content-Length: {}\r\n\r\n{}",
      ann.ticket, ask.size(), ask);
  std::vector<int> stalled;
  for (int n = 0; n < kStalled; ++n) {
    stalled.push_back(ConnectFrom("127.0.0.8", Port(), kLittle));
    ASSERT_TRUE(Sends(stalled.back(), request));
  }
  for (const int socket : stalled) {
    pollfd answered{.fd = socket, .events = POLLIN, .revents = 0};
    ASSERT_EQ(poll(&answered, 1, 10'000), 1);
  }

  // Before a write that makes no headway runs out of patience, 5 s, the answers held are the few that fit in 32 MB.
  const auto cut = std::ranges::count_if(stalled, [](int socket) { return IsEndedByServer(socket); });
  EXPECT_GE(cut, kStalled - 4) << "each of them holds its answer whole";
  EXPECT_EQ(Call(ann, "get-data", {{"keys", keys}})["data"].size(), kKeys) << "one that reads takes it whole";
  for (const int socket : stalled) close(socket);
}

TEST_F(BackendServerTest, ABurstOfRequestsFromOneAddressIsAnsweredWhole) {
  constexpr int kBurst = 400;
  if (!CanOpenFiles(kBurst + 100)) GTEST_SKIP() << "this process may not open enough files";
  // All connected before any sends, as a proxy that passes on many players' requests at once may do.
  std::vector<int> burst;
  for (int n = 0; n < kBurst; ++n) burst.push_back(ConnectFrom("127.0.0.4", Port()));
  for (const int socket : burst) ASSERT_TRUE(Sends(socket, "GET /geolocation HTTP/1.1\r\n\r\n"));
  EXPECT_EQ(CountAnswered(burst), kBurst);
}

}  // namespace

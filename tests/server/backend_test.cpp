#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>

#include "engine/io/files.h"
#include "server_test.h"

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

/// Whether the server has ended the connection, after it may have answered.
bool IsEndedByServer(int socket) {
  char answer[256];
  for (;;) {
    const ssize_t got = recv(socket, answer, sizeof answer, MSG_DONTWAIT);
    if (got == 0) return true;
    if (got < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
  }
}

TEST_F(BackendServerTest, SocketsThatTrickleInHoldNoOneElseUpAndAreCutAtTheirDeadline) {
  constexpr std::string_view kSlowly = "POST /backend/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n";
  const auto port = static_cast<in_port_t>(std::stoi(address.substr(address.rfind(':') + 1)));
  const sockaddr_in target{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
  std::vector<pollfd> slow(16);
  std::vector<int> sockets;
  for (pollfd& socket : slow) {
    socket = {.fd = sockets.emplace_back(::socket(AF_INET, SOCK_STREAM, 0)), .events = POLLIN, .revents = 0};
    ASSERT_EQ(connect(socket.fd, reinterpret_cast<const sockaddr*>(&target), sizeof target), 0);
    ASSERT_EQ(send(socket.fd, kSlowly.data(), 1, MSG_NOSIGNAL), 1);
  }

  const engine::HttpResponse answer =
      engine::Http::Fetch({.url = address + "/backend/login",
                           .method = "POST",
                           .headers = {{"Content-Type", "application/json"}},
                           .body = R"({"customId": "device-quick", "createAccount": true})",
                           .timeout = 1});
  EXPECT_TRUE(answer.IsSuccess()) << answer.error;
  for (const pollfd& socket : slow) EXPECT_FALSE(IsEndedByServer(socket.fd)) << "they are still sending";

  // A byte every 2 s would keep a wait for each read from ever running out; a few seconds in all is the limit.
  constexpr size_t kBytesAtMost = 6;
  size_t sent = 1, ended = 0;
  const auto start = std::chrono::steady_clock::now();
  while (ended < slow.size() && sent < kBytesAtMost) {
    poll(slow.data(), slow.size(), 2000);
    ended = 0;
    for (pollfd& socket : slow) {
      if (socket.fd >= 0 && IsEndedByServer(socket.fd)) socket.fd = -1;
      if (socket.fd < 0) {
        ++ended;
      } else if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(2) * sent) {
        send(socket.fd, &kSlowly[sent], 1, MSG_NOSIGNAL);
      }
    }
    if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(2) * sent) ++sent;
  }
  EXPECT_EQ(ended, slow.size()) << "after " << sent << " bytes each";
  for (const int socket : sockets) close(socket);
}

}  // namespace

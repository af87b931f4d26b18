/*
 * Runs the Socket.IO client against a real server process or a silent, absent or refusing one. The
 * fixture opens a client, records the names of its events in order and keeps the arguments of the
 * latest. The tests then compare the whole sequence, so that an extra reconnection or a repeated
 * event fails them as well as a missing one. Requests are checked by their answers, which are null
 * when none can come.
 */
#include "platform/socket/socket_io_client.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "support/socket_server.h"
#include "support/temp_dir.h"
#include "support/world_test.h"

namespace platform {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;

class SocketIoClientTest : public WorldTest {
 protected:
  void Open(SocketIoClient::Options options) {
    events.clear();
    client.emplace(std::move(options));
    // The listeners are added before the client opens, so that its first event is not missed. A
    // test may open several clients in turn, and each starts with an empty list.
    for (const char* name :
         {"connect", "disconnect", "connect_error", "connect_timeout", "reconnecting", "reconnect", "news"}) {
      client->On(name, stage, [this, name](const json& arguments) {
        events.push_back(name);
        lastArguments = arguments;
      });
    }
    client->Open();
  }

  // Looks through everything since the last Open, so it returns at once for an event that has
  // already come.
  bool Saw(const std::string& event) {
    return WaitUntil([&] { return std::ranges::count(events, event) > 0; });
  }

  json Echo(const json& value) {
    // Shared with the callback, because an answer may still come after the wait has given up and
    // this function has returned. Null stands for no answer yet, so a null value cannot be echoed.
    const auto answer = std::make_shared<json>();
    client->Emit("echo", value, [answer](const json& arguments) { *answer = arguments.at(0); });
    EXPECT_TRUE(WaitUntil([&] { return !answer->is_null(); }));
    return *answer;
  }

  /// What a server does unasked comes in its own time, so the clock must not run ahead of it.
  std::optional<engine::Clock::Busy> realTime{std::in_place};
  std::optional<SocketIoClient> client;
  std::vector<std::string> events;
  json lastArguments;
};

TEST_F(SocketIoClientTest, SendsWhatWasEmittedEarlyAndMatchesAnswersToRequests) {
  const SocketServer server;
  Open({.url = server.Url()});
  std::map<int, json> answers;
  const json values = {"żółw 🐢", {{"a", {1, 2}}}, std::string(200'000, 'x')};
  for (int i = 0; i < 3; ++i) client->Emit("echo", values[i], [&, i](const json& ack) { answers[i] = ack.at(0); });
  ASSERT_TRUE(WaitUntil([&] { return answers.size() == 3; }));
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print the 200,000 characters when it fails.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(answers[i] == values[i]) << i;
  EXPECT_THAT(events, ElementsAre("connect"));
}

TEST_F(SocketIoClientTest, AnswersTheHeartbeatAndGivesUpOnAServerThatFallsSilent) {
  const SocketServer server({.heartbeat = 1});
  Open({.url = server.Url(), .timeout = 10});
  ASSERT_TRUE(Saw("connect"));
  Wait(3.5);
  EXPECT_THAT(events, ElementsAre("connect"));

  server.Freeze();
  // From here the clock may run ahead again, so the silence need not be waited out in real time.
  realTime.reset();
  ASSERT_TRUE(Saw("disconnect"));
  EXPECT_EQ(lastArguments[0], "the heartbeat stopped");

  // The server is still frozen: the new client gets no reply, gives up after 0.2 and announces its
  // next try.
  Open({.url = server.Url(), .timeout = 0.2f, .reconnectionDelay = 0.1f});
  ASSERT_TRUE(Saw("reconnecting"));
  EXPECT_THAT(events, ElementsAre("connect_timeout", "reconnecting"));
}

TEST_F(SocketIoClientTest, ComesBackWithTheServer) {
  SocketServer server;
  Open({.url = server.Url(), .reconnectionDelay = 0.1f, .reconnectionDelayMax = 0.3f});
  ASSERT_TRUE(Saw("connect"));
  server.Kill();
  ASSERT_TRUE(Saw("connect_error"));
  EXPECT_THAT(events, ElementsAre("connect", "disconnect", "reconnecting", "connect_error"));
  server.Start();
  EXPECT_EQ(Echo("again"), "again");
  // The number of failed tries before the server is back depends on timing, so only the last event
  // is compared.
  EXPECT_EQ(events.back(), "reconnect");
}

TEST_F(SocketIoClientTest, StaysAwayWhenTurnedAwayOrGivenNoAddress) {
  const SocketServer server;
  Open({.url = server.Url(), .reconnectionDelay = 0.01f});
  client->Emit("kick", nullptr);
  ASSERT_TRUE(Saw("disconnect"));
  // Twenty times the reconnection delay, so a client that meant to come back would have shown it
  // by now.
  Wait(0.2);
  EXPECT_THAT(events, ElementsAre("connect", "disconnect"));

  for (const std::string& url : {server.Url() + "?refuse=Full+house", std::string()}) {
    Open({.url = url, .reconnectionDelay = 0.01f});
    ASSERT_TRUE(Saw("connect_error"));
    Wait(0.2);
    EXPECT_THAT(events, ElementsAre("connect_error")) << url;
  }
  Open({.url = server.Url() + "?refuse=Full+house"});
  ASSERT_TRUE(Saw("connect_error"));
  EXPECT_EQ(lastArguments, json::parse(R"(["turned away by the server: Full house",
                                           {"message": "Full house", "data": {"retry": false}}])"));
}

TEST_F(SocketIoClientTest, RefusesAMessageLargerThanTheServerTakesAndStaysConnected) {
  const SocketServer server;
  Open({.url = server.Url()});
  ASSERT_TRUE(Saw("connect"));
  // With its name, the list and the quotes, this is just over the common server's million bytes.
  const std::string large(999'990, 'x');
  EXPECT_THROW(client->Emit("echo", large, [](const json&) {}), std::length_error);
  // The list, the name and the quotes add 11 characters: the text above makes 1,000,001, this one
  // 999,911. That it is echoed shows that the refused message did not cost the connection.
  EXPECT_EQ(Echo(large.substr(0, 999'900)), large.substr(0, 999'900));
  EXPECT_THAT(events, ElementsAre("connect"));
}

TEST_F(SocketIoClientTest, ARequestThatCanHaveNoAnswerEndsWithNull) {
  SocketServer server;
  Open({.url = server.Url(), .reconnectionDelay = 0.1f});
  std::vector<json> answers;
  const auto keep = [&](const json& arguments) { answers.push_back(arguments); };
  client->Emit("msg", {{"Name", "SET_NAME"}, {"Body", {{"DisplayName", "silent"}}}}, keep);
  // The answer to this later request shows that the connection still worked while the first one
  // stayed unanswered, so only the kill can end it.
  EXPECT_EQ(Echo("after it"), "after it");
  server.Kill();
  ASSERT_TRUE(Saw("disconnect"));
  EXPECT_EQ(answers, std::vector{json()}) << "lost with the connection";

  // There is no connection to send this on, so Close has to end the wait, and does so before it
  // returns.
  client->Emit("echo", "never sent", keep);
  client->Close();
  EXPECT_EQ(answers, std::vector(2, json())) << "forgotten by the close";
}

TEST_F(SocketIoClientTest, LogsMalformedFramesWithoutTheirContentsAndGoesOn) {
  const SocketServer server;
  Open({.url = server.Url()});
  // Handling these 100,000 nested lists with one call inside another could exhaust the stack.
  const std::string deep = R"(2["news",)" + std::string(100'000, '[') + std::string(100'000, ']') + "]";
  const json bad = {"",
                    "9",
                    R"(2["news","secret-token)",
                    "2{}",
                    "2[]",
                    "2[7]",
                    R"(2["disconnect"])",
                    "377[]",
                    "3[]",
                    R"(2/other,["news"])",
                    nullptr,
                    deep,
                    R"(299999999999999999999["news"])"};
  // The server sends each of these texts back as a frame. Each must leave exactly one line in the
  // log, which is counted below, and the frames after it must still be read.
  client->Emit("raw", bad);
  Echo("in between");
  client->Emit("raw", {R"(2["news",1,2])"});
  ASSERT_TRUE(Saw("news"));
  EXPECT_THAT(events, ElementsAre("connect", "news"));
  EXPECT_EQ(lastArguments, json({1, 2}));
  EXPECT_TRUE(WaitUntil([&] { return std::ranges::count(log.Text(), '\n') == std::ssize(bad); }, 5)) << log.Text();
  EXPECT_FALSE(log.Has("secret"));
}

TEST_F(SocketIoClientTest, AListenerMayDestroyTheClient) {
  const SocketServer server;
  Open({.url = server.Url()});
  client->Emit("raw", json::array({R"(2["news"])", R"(2["news"])"}));
  // Runs after the fixture's own listener, which has already noted the event. The client must bear
  // being destroyed inside its own callback, and the second frame, though already sent, must not
  // be heard.
  client->On("news", stage, [&](const json&) { client.reset(); });
  ASSERT_TRUE(Saw("news"));
  Wait(0.2);
  EXPECT_THAT(events, ElementsAre("connect", "news"));
}

TEST_F(SocketIoClientTest, ASecureServerNeedsATrustedCertificateForItsOwnName) {
  const TempDir folder;
  const std::string certificate = folder / "certificate.pem", key = folder / "key.pem";
  ASSERT_EQ(Process({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost", "-keyout", key, "-out",
                     certificate},
                    true)
                .Finish(),
            0);
  const SocketServer server({.tlsFiles = {certificate, key}});
  const auto expectRefusal = [&](const char* host) {
    Open({.url = server.Url(host), .reconnection = false});
    ASSERT_TRUE(Saw("connect_error")) << host;
    EXPECT_THAT(lastArguments[0].get<std::string>(), HasSubstr("certificate verify failed"));
  };
  // The first refusal comes from a certificate that nobody vouches for. With the file named in
  // SSL_CERT_FILE it is trusted, and the second refusal comes from the address, since the
  // certificate names only localhost.
  expectRefusal("localhost");
  setenv("SSL_CERT_FILE", certificate.c_str(), true);
  expectRefusal("127.0.0.1");
  Open({.url = server.Url("localhost")});
  EXPECT_EQ(Echo("private"), "private");
}

TEST(WebSocketAddress, SplitsAddressesAndRefusesOtherTexts) {
  // A missing port becomes 80 or 443 by the scheme and a missing path becomes a slash, while an
  // IPv6 host loses its brackets.
  const std::pair<const char*, const char*> cases[] = {
      {"ws://example.com", "plain example.com 80 / "},
      {"https://example.com/a/b?c=d", "secure example.com 443 /a/b c=d"},
      {"wss://[::1]:9000?x", "secure ::1 9000 / x"},
      {"ws://[::1]", "plain ::1 80 / "},
  };
  for (const auto& [url, parts] : cases) {
    const auto [isSecure, host, port, path, query] = WebSocketAddress::Parse(url).value();
    EXPECT_EQ((isSecure ? "secure " : "plain ") + host + " " + port + " " + path + " " + query, parts);
  }
  // In the last address the line break would end the request line early and turn the rest into a
  // header.
  for (const char* url : {"", "example.com", "ftp://a", "ws://", "ws://a:x", "ws://me@a", "ws://a/\r\nHost: b"}) {
    EXPECT_FALSE(WebSocketAddress::Parse(url)) << url;
  }
}

}  // namespace
}  // namespace platform

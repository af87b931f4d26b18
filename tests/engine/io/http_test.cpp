/*
 * Runs the HTTP client against a small local server, through awaited handles, callbacks and
 * blocking fetches. Real network traffic goes on while the virtual clock stands still, so timeouts
 * and stalls happen just when a test skips time. Most cases lean on a response that stops partway,
 * which keeps a request open until the test releases bytes or cuts it off.
 */
#include "engine/io/http.h"

#include "engine/core/clock.h"
#include "engine/core/jobs.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "support/test_http_server.h"
#include "support/world_test.h"

using namespace engine;

namespace {

class HttpTest : public WorldTest {
 protected:
  // Sends 2 of the 10 bytes, then holds the rest until Release.
  HttpTest() { server.Serve("/held", {.body = "0123456789", .holdAfter = 2}); }

  /// Without moving the clock.
  static void Await(const std::function<bool()>& condition) {
    // Bounded, so that a condition that never comes true fails the test instead of hanging it.
    for (int i = 0; i < 10'000 && !condition(); ++i) Clock::WaitUntilIdle(0.001);
    ASSERT_TRUE(condition());
  }

  HttpRequest StartHeld(HttpOptions options = {}) {
    options.url = server.Url("/held");
    const HttpRequest request = Http::Send(options);
    // Waiting for the first two bytes makes sure that the request is in the middle of its body
    // when a test goes on to cut it.
    Await([&] { return request.BytesReceived() == 2; });
    return request;
  }

  static HttpFailure FailureOf(const HttpRequest& request) {
    Await([&] { return request.IsDone(); });
    return request.Response().failure;
  }

  /// Moves the clock and gives the I/O thread a moment to notice.
  void Skip(float seconds) {
    world.Step(seconds);
    Clock::WaitUntilIdle(0.2);
  }

  TestHttpServer server;
  // Optional so that a test can end the client while requests are still running.
  std::optional<Http> http{std::in_place};
};

Routine Download(std::string url, HttpResponse* out) {
  const HttpRequest request = Http::Send({.url = url});
  *out = co_await request;
}

TEST_F(HttpTest, AnswersARoutineAndALivingOwner) {
  server.Serve("/a", {.body = "hello"});
  server.Serve("/moved", {.status = 302, .headers = {{"Location", "/a"}}});
  HttpResponse awaited, called;
  StartRoutine(stage, Download(server.Url("/moved"), &awaited));
  Http::Send(stage, {.url = server.Url("/missing")}, [&](const HttpResponse& response) { called = response; });
  {
    // Dies before its answer can be delivered, and a callback whose owner is gone must not run.
    const Tracked gone;
    Http::Send(&gone, {.url = server.Url("/a")}, [](const HttpResponse&) { ADD_FAILURE(); });
  }
  ASSERT_TRUE(Clock::WaitUntilIdle(10));
  Frames(2);
  EXPECT_EQ(awaited.body, "hello");
  EXPECT_EQ(called.status, 404);
  EXPECT_EQ(called.error, "HTTP 404");
}

TEST_F(HttpTest, PostsABodyAndHeadersThatCannotAddOthers) {
  server.Serve("/post", {});
  // The explicit length keeps the zero byte and what follows it; from the bare literal the body
  // would be just "a".
  const Bytes body("a\0b", 3);
  const HttpOptions options{server.Url("/post"), "POST", {{"Game-Id", "x\r\nEvil: 1"}}, body};
  EXPECT_TRUE(Http::Fetch(options).IsSuccess());
  const TestHttpServer::Request seen = server.Requests().at(0);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.body, body);
  EXPECT_TRUE(seen.headers.contains("Game-Id"));
  EXPECT_FALSE(seen.headers.contains("Evil"));
}

TEST_F(HttpTest, TheWatchdogSparesASlowDownloadAndCutsAStalledOne) {
  // Each round skips a full interval but then lets one byte through, which is enough to keep the
  // download alive. It ends at 4 of 10 bytes, hence the progress of 0.4.
  const HttpRequest request = StartHeld({.stallInterval = 3});
  for (size_t received = 3; received <= 4; ++received) {
    Skip(3);
    server.Release(1);
    Await([&] { return request.BytesReceived() == received; });
  }
  EXPECT_FLOAT_EQ(request.Progress(), 0.4f);
  Skip(3);
  Skip(2.9f);
  EXPECT_FALSE(request.IsDone());
  // The last byte came two skips ago: the request still has to live 5.9 seconds after it and has
  // to be cut by 6.1, so here a stall takes two intervals to be found.
  Skip(0.2f);
  EXPECT_EQ(FailureOf(request), HttpFailure::Stalled);
}

TEST_F(HttpTest, EveryWayOfCuttingARequestEndsIt) {
  const HttpRequest timed = StartHeld({.timeout = 5}), aborted = StartHeld(), disconnected = StartHeld();
  Skip(5);
  EXPECT_EQ(FailureOf(timed), HttpFailure::TimedOut);
  aborted.Abort();
  EXPECT_EQ(FailureOf(aborted), HttpFailure::Aborted);

  // A host that ends the connection in the middle of its body has answered; one that is not there has not.
  server.Serve("/cut", {.body = Bytes(1000, 'x'), .breakAfter = 100});
  EXPECT_EQ(Http::Fetch({.url = server.Url("/cut")}).failure, HttpFailure::BrokenOff);
  // Nothing is expected to listen on port 1, so the connection itself fails.
  EXPECT_EQ(Http::Fetch({.url = "http://127.0.0.1:1/"}).failure, HttpFailure::Network);

  Http::SetOffline(true);
  EXPECT_EQ(Http::Fetch({.url = server.Url("/held")}).failure, HttpFailure::Offline);
  Http::SetOffline(false);
  // Going offline also ended this running request, and being online again does not change its
  // result.
  EXPECT_EQ(FailureOf(disconnected), HttpFailure::Offline);

  HttpResponse stopped;
  Worker worker([&](std::stop_token stop) { stopped = Http::Fetch({.url = server.Url("/held")}, stop); });
  // Three held requests and this one make four, so the fetch made while offline never reached the
  // server. The wait also ensures that Stop interrupts a request already under way.
  Await([&] { return server.Count("/held") == 4; });
  worker.Stop();
  EXPECT_EQ(stopped.failure, HttpFailure::Aborted);

  const HttpRequest atQuit = StartHeld();
  // The handle outlives the client and still has to report how its request ended.
  http.reset();
  EXPECT_EQ(FailureOf(atQuit), HttpFailure::Aborted);
  EXPECT_TRUE(Clock::WaitUntilIdle(0));
}

TEST_F(HttpTest, RefusesOtherSchemesAndOversizedBodies) {
  server.Serve("/big", {.body = Bytes(1001, 'x')});
  server.Serve("/sly", {.status = 302, .headers = {{"Location", "file:///etc/passwd"}}});
  EXPECT_TRUE(Http::Fetch({.url = server.Url("/big"), .maxBodySize = 1001}).IsSuccess());
  EXPECT_EQ(Http::Fetch({.url = server.Url("/big"), .maxBodySize = 1000}).failure, HttpFailure::TooLarge);
  // The second address is an allowed one that redirects to a forbidden scheme, so the check has to
  // cover redirects as well as the first address.
  for (const std::string& url : {std::string("file:///etc/passwd"), server.Url("/sly"), std::string()}) {
    EXPECT_EQ(Http::Fetch({.url = url}).failure, HttpFailure::Network) << url;
  }
}

TEST_F(HttpTest, RefusesACertificateThatNobodyVouchesFor) {
  const TempDir folder;
  const std::string key = folder / "key", certificate = folder / "certificate";
  // The certificate names the very address that is called, which leaves its unknown signer as the
  // reason to refuse it.
  Process maker({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=127.0.0.1", "-addext",
                 "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
  ASSERT_EQ(maker.Finish(), 0);
  // Port 0 lets the system pick a free port; the server prints the address it got after ACCEPT,
  // and the loop below reads up to that line.
  Process secure({"openssl", "s_server", "-www", "-accept", "127.0.0.1:0", "-key", key, "-cert", certificate});
  std::string line;
  while (!line.starts_with("ACCEPT ")) line = secure.ReadLine().value();

  // Keeps a proxy set in the environment from standing between the client and this server.
  setenv("no_proxy", "*", 1);
  const HttpResponse response = Http::Fetch({.url = "https://" + line.substr(line.find(' ') + 1)});
  EXPECT_EQ(response.failure, HttpFailure::Network);
  EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

}  // namespace

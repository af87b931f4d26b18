#include "server/local_services.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/io/files.h"
#include "server_test.h"
#include "support/slow_clients.h"

using engine::WriteFile;
using nlohmann::json;

namespace {

TEST_F(ServerTest, ServesEachShelfAndNothingOutsideIt) {
  for (const char* file : {"files/level_1", "avatars/3.png", "flags/us.png", "secret"}) {
    WriteFile(folder / "content" / file, file);
  }
  Start();
  EXPECT_EQ(Get("/level_1").body, "files/level_1");
  EXPECT_EQ(Get("/Live/ShareResource/Avatar/3.png").body, "avatars/3.png");
  EXPECT_EQ(Get("/flags/us.png").body, "flags/us.png");
  for (const char* path : {"/absent", "/", "/..%2Fsecret", "/flags/%2E%2E%2Fsecret", "/level_1%00", "/%2E%2E"}) {
    EXPECT_EQ(Get(path).status, 404) << path;
  }
  EXPECT_EQ(Get("/" + std::string(8000, 'a')).status, 414);
}

TEST_F(ServerTest, ClientsThatTakeAFileSlowlyShareOneCopyOfItUntilTheLastIsGone) {
  constexpr int kClients = 100, kLittle = 4096;
  constexpr std::size_t kMegabyte = 1 << 20, kFileSize = 4 * kMegabyte;
  if (!CanOpenFiles(kClients + 100)) GTEST_SKIP() << "this process may not open enough files";
  WriteFile(folder / "content/files/board", std::string(kFileSize, 'b'));
  Start();
  const auto resident = [&] {
    std::ifstream status("/proc/" + std::to_string(server->Id()) + "/status");
    for (std::string word; status >> word;) {
      if (std::size_t kilobytes = 0; word == "VmRSS:" && status >> kilobytes) return kilobytes << 10;
    }
    return std::size_t{0};
  };
  ASSERT_EQ(Get("/board").body.size(), kFileSize);
  const std::size_t atRest = resident();

  // Each asks for the board and takes none of it, with a small receive buffer, so that nearly all of it waits in the
  // server.
  std::vector<int> clients;
  for (int n = 0; n < kClients; ++n) {
    clients.push_back(ConnectFrom("127.0.0.7", Port(), kLittle));
    constexpr std::string_view kAsk = "GET /board HTTP/1.1\r\n\r\n";
    ASSERT_EQ(send(clients.back(), kAsk.data(), kAsk.size(), MSG_NOSIGNAL), kAsk.size());
  }
  for (const int client : clients) {
    pollfd answered{.fd = client, .events = POLLIN, .revents = 0};
    ASSERT_EQ(poll(&answered, 1, 5000), 1);
  }
  // Bounds far from what a copy for each client takes, and wide enough for a sanitizer's shadow of the one copy.
  const std::size_t held = resident(), copies = kClients * kFileSize;
  EXPECT_LT(held, atRest + copies / 10) << "a copy for each client would take " << copies / kMegabyte << " MB";

  for (const int client : clients) close(client);
  std::size_t after = held;
  for (int wait = 0; wait < 50 && after > atRest + 2 * kFileSize; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    after = resident();
  }
  EXPECT_LE(after, atRest + 2 * kFileSize) << "the copy is let go with its last client";
  EXPECT_EQ(Get("/board").body.size(), kFileSize);
}

TEST_F(ServerTest, AnswersRemoteConfigAsTextsAndTheCountry) {
  Start({"--country", "DE"});
  EXPECT_EQ(json::parse(Get("/geolocation").body), json({{"country", "DE"}}));
  EXPECT_EQ(Get("/remote-config").body, "{}");
  WriteFile(folder / "data/remote_config.json", R"({"a": "x", "b": 3, "c": {"on": true}})");
  EXPECT_EQ(json::parse(Get("/remote-config").body), json({{"a", "x"}, {"b", "3"}, {"c", R"({"on":true})"}}));
  WriteFile(folder / "data/remote_config.json", "{broken");
  EXPECT_EQ(Get("/remote-config").status, 500) << "which leaves a game its last good values";
}

TEST_F(ServerTest, NamesABadFlagAndRefusesATakenPort) {
  Process misspelt({"pelmora-server", "--prot", "1"}, true);
  EXPECT_THAT(misspelt.ReadLine().value(), testing::HasSubstr("--prot"));
  EXPECT_EQ(misspelt.ReadLine(), std::nullopt);
  EXPECT_EQ(misspelt.Finish(), 2);

  Start();
  const std::string port = address.substr(address.rfind(':') + 1);
  EXPECT_EQ(Process({"pelmora-server", "--data-dir", folder / "other", "--port", port}, true).Finish(), 1);
  EXPECT_EQ(server->Kill(SIGTERM), 0);
}

TEST_F(ServerTest, InsideAGameItComesBackOnItsPortAndCutsIdleClients) {
  const server::Options options{.dataDir = folder / "data"};
  std::optional<server::LocalServices> services(options);
  address = services->Address();
  EXPECT_NE(server::LocalServices(options).Address(), address) << "the remembered port is taken";

  const int idle = socket(AF_INET, SOCK_STREAM, 0);
  const auto port = static_cast<in_port_t>(std::stoi(address.substr(address.rfind(':') + 1)));
  const sockaddr_in target{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
  ASSERT_EQ(connect(idle, reinterpret_cast<const sockaddr*>(&target), sizeof target), 0);
  constexpr std::string_view kHalfARequest = "GET /geolocation HTTP/1.1\r\n";
  ASSERT_GT(write(idle, kHalfARequest.data(), kHalfARequest.size()), 0);
  EXPECT_TRUE(Get("/geolocation").IsSuccess());

  services.emplace(options);
  char answer = 0;
  EXPECT_LE(read(idle, &answer, 1), 0) << "a client that was waited for would have been answered with 400";
  close(idle);
  EXPECT_EQ(services->Address(), address);
}

}  // namespace

#include "server/local_services.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/io/files.h"
#include "server_test.h"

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

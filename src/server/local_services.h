#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace server {

class HttpServer;

struct Options {
  /// Where the services keep their tables and find `remote_config.json`.
  std::filesystem::path dataDir;
  /// What the content build made.
  std::filesystem::path contentDir;
  std::string bind = "127.0.0.1";
  /// 0 takes a free port. With none, it is last time's port where that is free, so that stored addresses stay good.
  std::optional<int> port;
  /// How many made-up players the leaderboard is to hold.
  int samplePlayers = 0;
  /// A statistic whose next version is to begin, with nobody ranked.
  std::string newSeason;
  /// The country that every player is said to be in; by default that of this machine's locale.
  std::string country;
  /// The address by which players reach these services, such as "https://pelmora.example.org" behind a proxy: the
  /// sample players' avatars are given on it. By default the address listened on, or this machine's name on the port
  /// when that is every address.
  std::string publicAddress;
};

/// Every outside service that the game talks to, at one address, for as long as this lives. The game starts them inside
/// its own process for the hosts that its settings lack; `pelmora-server` runs them on their own.
class LocalServices {
 public:
  /// Throws `std::runtime_error` when the folder or the port cannot be had.
  explicit LocalServices(Options options);
  ~LocalServices();

  /// "http://ADDR:PORT": the base address of every host, and what `platform::Hosts::FillFrom` takes.
  const std::string& Address() const { return address_; }

 private:
  std::unique_ptr<HttpServer> http_;
  std::string address_;
};

}  // namespace server

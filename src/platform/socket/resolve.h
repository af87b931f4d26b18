#pragma once

#include <sys/socket.h>

#include <stop_token>
#include <string>
#include <vector>

namespace platform {

struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;

  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&storage); }
};

/// The TCP addresses of a host, best first; none when it is unknown or on a stop. Blocks, so it is for workers.
std::vector<SocketAddress> Resolve(const std::string& host, const std::string& port, const std::stop_token& stop);

}  // namespace platform

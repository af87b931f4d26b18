#include "platform/socket/resolve.h"

#include <netdb.h>

#include <cstring>
#include <future>
#include <thread>

namespace platform {
namespace {

constexpr std::chrono::milliseconds kStopCheckPeriod{10};

std::vector<SocketAddress> LookUp(const std::string& host, const std::string& port) {
  const addrinfo wanted{.ai_flags = AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), port.c_str(), &wanted, &found) != 0) return {};
  std::vector<SocketAddress> addresses;
  for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
    SocketAddress& address = addresses.emplace_back();
    address.length = entry->ai_addrlen;
    std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
  }
  freeaddrinfo(found);
  return addresses;
}

}  // namespace

std::vector<SocketAddress> Resolve(const std::string& host, const std::string& port, const std::stop_token& stop) {
  // The system's look-up cannot be interrupted and may take half a minute, which quitting must not wait for. So it
  // gets a thread that shares nothing but its result and can be left behind.
  std::packaged_task<std::vector<SocketAddress>()> lookUp([host, port] { return LookUp(host, port); });
  auto result = lookUp.get_future();
  std::thread(std::move(lookUp)).detach();
  while (result.wait_for(kStopCheckPeriod) != std::future_status::ready) {
    if (stop.stop_requested()) return {};
  }
  return result.get();
}

}  // namespace platform

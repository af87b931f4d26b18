/*
 * Times how long a host takes to accept or refuse a TCP connection, on a worker that starts with
 * the object. The worker resolves the name first, outside the measured time, and then knocks on
 * the first address only. It stores the time before it sets the done flag, so whoever sees the
 * flag can read the result.
 */
#include "platform/ping.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/socket/resolve.h"

namespace platform {
namespace {

// The wall's time, not the engine's: the answer is a fact about the network.
using Wall = std::chrono::steady_clock;

constexpr char kNameServicePort[] = "53";
constexpr std::chrono::seconds kLimit{3};
constexpr int kStopCheckMilliseconds = 10;

int Knock(const SocketAddress& address, const std::stop_token& stop) {
  pollfd door{socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0), POLLOUT};
  if (door.fd < 0) return Ping::kNoAnswer;
  const auto start = Wall::now();
  int error = connect(door.fd, address.Get(), address.length) == 0 ? 0 : errno;
  // Waits in slices of 10 milliseconds so that a stop is noticed soon. A slice without an answer
  // leaves `error` at EINPROGRESS; once the socket is writable, SO_ERROR replaces it with 0 or the
  // reason for the failure.
  while (error == EINPROGRESS && !stop.stop_requested() && Wall::now() - start < kLimit) {
    socklen_t size = sizeof error;
    if (poll(&door, 1, kStopCheckMilliseconds) > 0) getsockopt(door.fd, SOL_SOCKET, SO_ERROR, &error, &size);
  }
  const auto time = std::chrono::round<std::chrono::milliseconds>(Wall::now() - start);
  close(door.fd);
  return error == 0 || error == ECONNREFUSED ? static_cast<int>(time.count()) : Ping::kNoAnswer;
}

}  // namespace

Ping::Ping(std::string host)
    : worker_([this, host = std::move(host)](const std::stop_token& stop) {
        const auto addresses = Resolve(host, kNameServicePort, stop);
        if (!addresses.empty()) time_ = Knock(addresses.front(), stop);
        isDone_ = true;
      }) {}

}  // namespace platform

/*
 * Plain sockets that play clients of a server on loopback, from one request and its answer to a
 * crowd that only occupies connections. SlowClients opens its connections in the constructor and
 * then leaves the trickling ones to one thread, which feeds and reopens them until the destructor
 * wakes and joins it. The idle sockets are not changed after construction, so HeldIdle needs no
 * lock.
 */
#include "support/slow_clients.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {

/// A request that never ends within any server's patience, a byte at a time.
constexpr std::string_view kTrickled =
    "POST /backend/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: 4096\r\n\r\n";
constexpr auto kTricklePause = std::chrono::milliseconds(100);

sockaddr_in Loopback(const std::string& address, int port) {
  sockaddr_in result{
      .sin_family = AF_INET, .sin_port = htons(static_cast<in_port_t>(port)), .sin_addr = {}, .sin_zero = {}};
  // Takes a numeric IPv4 address only; a host name such as "localhost" throws.
  if (inet_pton(AF_INET, address.c_str(), &result.sin_addr) != 1)
    throw std::invalid_argument("not an address: " + address);
  return result;
}

}  // namespace

int ConnectFrom(const std::string& from, int port, int receiveBuffer) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) throw std::runtime_error("out of sockets");
  // Port 0 for the source lets the system pick a free one.
  const sockaddr_in source = Loopback(from, 0), target = Loopback("127.0.0.1", port);
  // The buffer size is set before connecting because TCP settles its window scaling in the
  // handshake. A failure of any of the three calls gives -1, which callers must check for.
  if ((receiveBuffer > 0 && setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer) != 0) ||
      bind(socket, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
      connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
    close(socket);
    return -1;
  }
  return socket;
}

std::string Receive(int socket, std::chrono::milliseconds patience) {
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    // The time left is worked out anew for each round, so `patience` bounds the whole answer and
    // not each pause: with 5 s, data after 3 s leaves 2 s for the rest.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{.fd = socket, .events = POLLIN, .revents = 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char part[4096];
    const ssize_t got = recv(socket, part, sizeof part, 0);
    // 0 is an orderly close and a negative value an error; either way what came before is
    // returned.
    if (got <= 0) break;
    answer.append(part, static_cast<std::size_t>(got));
  }
  return answer;
}

std::string Exchange(const std::string& from, int port, std::string_view request, std::chrono::milliseconds patience) {
  const int socket = ConnectFrom(from, port);
  if (socket < 0) return "";
  std::string answer;
  // MSG_NOSIGNAL turns a closed connection into an error instead of a SIGPIPE. An incomplete send
  // gives an empty answer, the same as a failed connection.
  if (send(socket, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    answer = Receive(socket, patience);
  }
  close(socket);
  return answer;
}

// Reads and discards what has arrived, since the end of the stream shows only after the data
// before it. An empty but open connection gives EAGAIN and so false; another error, such as a
// reset, counts as ended. Do not call this on a socket whose answer is still wanted.
bool IsEndedByServer(int socket) {
  char answer[256];
  for (;;) {
    const ssize_t got = recv(socket, answer, sizeof answer, MSG_DONTWAIT);
    if (got == 0) return true;
    if (got < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
  }
}

bool CanOpenFiles(int count) {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) return false;
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  // The limit is read back, so the result rests on what is in force and not on whether raising it
  // worked.
  return getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur >= static_cast<rlim_t>(count);
}

SlowClients::SlowClients(int port, int idle, int trickling, std::string from) : port_(port), from_(std::move(from)) {
  for (int n = 0; n < idle; ++n) idle_.push_back(ConnectFrom(from_, port_));
  for (int n = 0; n < trickling; ++n) trickling_.push_back(ConnectFrom(from_, port_));
  // Started last, when both lists are complete: from here on the thread works on `trickling_`
  // without telling anyone.
  trickler_ = std::thread([this] { Trickle(); });
}

SlowClients::~SlowClients() {
  {
    // The flag is set under the mutex so that the thread cannot miss the wake-up between testing
    // it and going to sleep.
    const std::scoped_lock lock(mutex_);
    isEnding_ = true;
  }
  wake_.notify_all();
  trickler_.join();
  // Only after the join, as the thread may still replace a trickling socket until then.
  for (const int socket : idle_) close(socket);
  for (const int socket : trickling_) close(socket);
}

int SlowClients::HeldIdle() const {
  int held = 0;
  for (const int socket : idle_) held += socket >= 0 && !IsEndedByServer(socket) ? 1 : 0;
  return held;
}

void SlowClients::Trickle() {
  std::vector<std::size_t> sent(trickling_.size(), 0);
  std::unique_lock lock(mutex_);
  // Each timeout is one round, in which an open connection gets at most one byte; the wait gives
  // true, and ends the loop, once `isEnding_` is set.
  while (!wake_.wait_for(lock, kTricklePause, [this] { return isEnding_; })) {
    for (std::size_t n = 0; n < trickling_.size(); ++n) {
      int& socket = trickling_[n];
      if (socket < 0 || IsEndedByServer(socket)) {
        if (socket >= 0) close(socket);
        socket = ConnectFrom(from_, port_);
        // A new connection starts the request from its first byte.
        sent[n] = 0;
        ++reconnections_;
        continue;
      }
      // The position moves only when the byte was taken, so the request keeps its order without
      // gaps.
      if (sent[n] < kTrickled.size() && send(socket, &kTrickled[sent[n]], 1, MSG_NOSIGNAL) == 1) ++sent[n];
    }
  }
}

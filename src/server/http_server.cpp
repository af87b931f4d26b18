#include "server/http_server.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <httplib.h>
#include <poll.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

/// Each connection holds a worker while its request comes in, so a client that sends slowly holds one for at most
/// `kRequestDeadline`, and there are enough for many such clients at once with others still answered at once.
constexpr int kThreads = 64;
/// For the request line, the headers and the body together, from when a worker takes the connection.
constexpr Clock::duration kRequestDeadline = std::chrono::seconds(5);
/// For each write of the answer: a slow reader may take a large file, as long as it keeps taking it.
constexpr Clock::duration kWritePatience = std::chrono::seconds(5);
/// The library matches routes with a recursive regular expression, which a long path would overflow.
constexpr std::size_t kMaxPathLength = 512;

/// The library caps only a plain body of a declared length, so no other kind is read.
int StatusOfUnfitRequest(const httplib::Request& request) {
  if (request.path.size() > kMaxPathLength) return 414;
  if (request.method == "GET" || request.method == "HEAD") return 0;
  if (!request.has_header("Content-Length") || request.has_header("Transfer-Encoding")) return 411;
  return request.has_header("Content-Encoding") ? 415 : 0;
}

httplib::Server::Handler Adapt(HttpServer::Handler handler) {
  return [handler = std::move(handler)](const httplib::Request& raw, httplib::Response& out) {
    const Request request{.path = raw.path,
                          .captures = {raw.matches.begin() + 1, raw.matches.end()},
                          .body = raw.body,
                          .header = [&raw](const std::string& name) { return raw.get_header_value(name.c_str()); }};
    Response response;
    try {
      response = handler(request);
    } catch (const std::exception& failure) {
      fmt::print(stderr, "A request failed: {}\n", failure.what());
      response = Response::Error(500, "Internal error");
    }
    out.status = response.status;
    out.body = std::move(response.body);
    out.set_header("Content-Type", response.contentType);
  };
}

/// Whether the socket is ready for `events` before `deadline`.
bool WaitFor(socket_t socket, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd target{.fd = socket, .events = events, .revents = 0};
    const int ready = poll(&target, 1, static_cast<int>(std::min<long long>(left, 1000)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

void AddressOf(socket_t socket, bool isPeer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  auto* raw = reinterpret_cast<sockaddr*>(&address);
  ip.clear();
  port = 0;
  if ((isPeer ? getpeername(socket, raw, &length) : getsockname(socket, raw, &length)) != 0) return;
  std::array<char, INET6_ADDRSTRLEN> text{};
  if (address.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    inet_ntop(AF_INET, &v4->sin_addr, text.data(), text.size());
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    inet_ntop(AF_INET6, &v6->sin6_addr, text.data(), text.size());
    port = ntohs(v6->sin6_port);
  }
  ip = text.data();
}

/// A connection's socket, read against one deadline for the whole request. The library's own stream waits a while
/// for each read, so a client that sends a byte now and then would hold its worker for ever.
class DeadlineStream final : public httplib::Stream {
 public:
  explicit DeadlineStream(socket_t socket) : socket_(socket), deadline_(Clock::now() + kRequestDeadline) {}

  bool is_readable() const override { return begin_ < end_ || WaitFor(socket_, POLLIN, deadline_); }
  bool is_writable() const override { return WaitFor(socket_, POLLOUT, Clock::now() + kWritePatience); }

  ssize_t read(char* into, size_t size) override {
    if (begin_ == end_) {
      if (!WaitFor(socket_, POLLIN, deadline_)) return -1;
      ssize_t got;
      do {
        got = recv(socket_, buffer_.data(), buffer_.size(), 0);
      } while (got < 0 && errno == EINTR);
      if (got <= 0) return got;
      begin_ = 0;
      end_ = static_cast<size_t>(got);
    }
    const size_t taken = std::min(size, end_ - begin_);
    std::copy_n(buffer_.data() + begin_, taken, into);
    begin_ += taken;
    return static_cast<ssize_t>(taken);
  }

  ssize_t write(const char* from, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t sent;
    do {
      sent = send(socket_, from, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(socket_, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(socket_, false, ip, port); }
  socket_t socket() const override { return socket_; }

 private:
  socket_t socket_;
  Clock::time_point deadline_;
  std::array<char, 4096> buffer_{};
  size_t begin_ = 0, end_ = 0;
};

}  // namespace

class HttpServer::Listener : public httplib::Server {
 public:
  Listener() {
    new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    set_payload_max_length(kMaxBodySize);
    set_tcp_nodelay(true);
    // The default would let a second server share the port.
    set_socket_options([](socket_t socket) {
      const int yes = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    set_error_handler([](const httplib::Request&, httplib::Response& response) {
      if (!response.body.empty()) return;
      const Response error =
          response.status == 404 ? Response::NotFound() : Response::Error(response.status, "Refused");
      response.set_content(error.body, error.contentType);
    });
    set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
      const int status = StatusOfUnfitRequest(request);
      if (status == 0) return HandlerResponse::Unhandled;
      response.status = status;
      return HandlerResponse::Handled;
    });
  }

  ~Listener() override {
    if (!thread_.joinable()) return;
    {
      const std::scoped_lock lock(mutex_);
      isStopping_ = true;
      for (const socket_t socket : connections_) shutdown(socket, SHUT_RDWR);
    }
    // A stop that comes before the thread has begun to accept would be lost.
    while (!is_running() && !hasEnded_) std::this_thread::yield();
    stop();
    thread_.join();
  }

  int Start(const std::string& address, int port) {
    if (port == 0) {
      port = bind_to_any_port(address.c_str());
    } else if (!bind_to_port(address.c_str(), port)) {
      return 0;
    }
    if (port <= 0) return 0;
    // The library's backlog of 5 drops connections when a screen asks for all its pictures at once.
    ::listen(svr_sock_, SOMAXCONN);
    thread_ = std::thread([this] {
      listen_after_bind();
      hasEnded_ = true;
    });
    return port;
  }

 private:
  /// One request a connection, so that an idle client holds no thread, and with the socket known to the destructor.
  bool process_and_close_socket(socket_t socket) override {
    std::unique_lock lock(mutex_);
    if (!isStopping_) {
      connections_.insert(socket);
      lock.unlock();
      DeadlineStream stream(socket);
      bool isClosed = false;
      // Compressing costs more than these small answers save.
      process_request(stream, true, isClosed, [](auto& request) { request.headers.erase("Accept-Encoding"); });
      lock.lock();
      connections_.erase(socket);
    }
    shutdown(socket, SHUT_RDWR);
    return close(socket) == 0;
  }

  std::mutex mutex_;
  std::set<socket_t> connections_;
  bool isStopping_ = false;
  std::atomic<bool> hasEnded_ = false;
  std::thread thread_;
};

Response Response::Error(int status, std::string_view message, int code) {
  const nlohmann::json record{{"error", {{"code", code == 0 ? status : code}, {"message", message}}}};
  return {status, record.dump()};
}

Response Response::File(const std::filesystem::path& file, std::string contentType) {
  if (std::error_code ignored; !std::filesystem::is_regular_file(file, ignored)) return NotFound();
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream contents;
  contents << stream.rdbuf();
  return {.body = std::move(contents).str(), .contentType = std::move(contentType)};
}

HttpServer::HttpServer() : listener_(std::make_unique<Listener>()) {}
HttpServer::~HttpServer() = default;

void HttpServer::Get(const std::string& pattern, Handler handler) {
  listener_->Get(pattern, Adapt(std::move(handler)));
}

void HttpServer::Post(const std::string& pattern, Handler handler) {
  listener_->Post(pattern, Adapt(std::move(handler)));
}

int HttpServer::Listen(const std::string& address, int port) { return listener_->Start(address, port); }

}  // namespace server

#include "server/http_server.h"

#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <fstream>
#include <future>
#include <list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// The handlers run on these. A connection takes one only once its whole request has arrived, so no number of idle or
/// slow clients keeps a worker from the others.
constexpr int kWorkers = 8;
/// For the request line, the headers and the body together, counted from the accept.
constexpr Clock::duration kRequestDeadline = 5s;
/// For each write of the answer: a slow reader may take a large file, as long as it keeps taking it.
constexpr Clock::duration kWritePatience = 5s;
/// How long what a client still sends after its answer is read and dropped. Closing on unread bytes would reset the
/// connection, and the client could lose the answer it had not yet read.
constexpr Clock::duration kDrainPatience = 2s;
/// Routes are matched with a recursive regular expression, which a long path would overflow.
constexpr std::size_t kMaxPathLength = 512;
constexpr std::uint32_t kMaxHeaderSize = 16 << 10;
/// One address may hold this many connections. Past that, those of its connections that have had `kStragglerAge` and
/// still not sent their whole request give way to the new one, so that a client that holds many idle sockets costs
/// only itself. A burst of honest requests, which arrive within moments, is let in whole: players behind one router, or
/// every player behind a proxy, share an address.
constexpr std::size_t kConnectionsPerAddress = 256;
constexpr Clock::duration kStragglerAge = 1s;
/// All addresses together hold at most this many, and at most a share of the files that the process may open.
constexpr std::size_t kMostConnections = 8192;
constexpr Clock::duration kAcceptPause = 100ms;

using Message = http::request<http::string_body>;

std::size_t ConnectionsThatFit() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return kMostConnections;
  return std::clamp<std::size_t>(files.rlim_cur / 4 * 3, 16, kMostConnections);
}

/// The path of the target, without its query and with its %-escapes decoded.
std::string PathOf(std::string_view target) {
  target = target.substr(0, target.find('?'));
  std::string path;
  path.reserve(target.size());
  for (std::size_t at = 0; at < target.size(); ++at) {
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (target[at] == '%' && at + 2 < target.size() && isHex(target[at + 1]) && isHex(target[at + 2])) {
      path += static_cast<char>(std::stoi(std::string(target.substr(at + 1, 2)), nullptr, 16));
      at += 2;
    } else {
      path += target[at];
    }
  }
  return path;
}

/// 0 for a request that may be read on; otherwise the status that refuses it. Only a plain body of a declared length
/// is read, so that its size is known before it comes.
int StatusOfUnfitRequest(const Message& request, std::string_view path) {
  if (path.size() > kMaxPathLength) return 414;
  if (request.method() == http::verb::get || request.method() == http::verb::head) return 0;
  if (!request.has_content_length() || request.count(http::field::transfer_encoding) > 0) return 411;
  return request.count(http::field::content_encoding) > 0 ? 415 : 0;
}

/// The status for a request that could not be read, or 0 when the client went away or ran out of time.
int StatusOfUnreadable(const beast::error_code& error) {
  if (error == http::error::body_limit) return 413;
  if (error == http::error::end_of_stream || error == http::error::partial_message) return 0;
  return error.category() == http::make_error_code(http::error::body_limit).category() ? 400 : 0;
}

/// An error status without a body of its own gets an error record.
Response Completed(Response response) {
  if (response.status < 400 || !response.body.empty()) return response;
  return response.status == 404 ? Response::NotFound() : Response::Error(response.status, "Refused");
}

}  // namespace

class HttpServer::Listener {
 public:
  Listener() : mostConnections_(ConnectionsThatFit()) {}

  ~Listener() {
    if (ioThread_.joinable()) {
      std::promise<void> closed;
      asio::post(io_, [&] {
        CloseAll();
        closed.set_value();
      });
      closed.get_future().wait();
    }
    // A handler that runs is let finish; its answer then finds its connection closed.
    workers_.stop();
    workers_.join();
    io_.stop();
    if (ioThread_.joinable()) ioThread_.join();
  }

  void Add(http::verb method, const std::string& pattern, Handler handler) {
    routes_.push_back({method, std::regex(pattern), std::move(handler)});
  }

  int Listen(const std::string& address, int port) {
    if (acceptor_.is_open()) return 0;
    beast::error_code error;
    tcp::resolver resolver(io_);
    const auto endpoints =
        resolver.resolve(address, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, error);
    if (error) return 0;
    for (const auto& entry : endpoints) {
      const tcp::endpoint endpoint = entry.endpoint();
      acceptor_.open(endpoint.protocol(), error);
      // Not the port's reuse by a second server: only a quick restart on a port whose last connections linger.
      if (!error) acceptor_.set_option(tcp::acceptor::reuse_address(true), error);
      if (!error) acceptor_.bind(endpoint, error);
      // A screen asks for all its pictures at once.
      if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
      if (!error) break;
      beast::error_code ignored;
      acceptor_.close(ignored);
    }
    if (error || !acceptor_.is_open()) return 0;
    return acceptor_.local_endpoint().port();
  }

  void Serve() {
    if (ioThread_.joinable() || !acceptor_.is_open()) return;
    Accept();
    ioThread_ = std::thread([this] { io_.run(); });
  }

 private:
  class Connection;
  using Connections = std::list<std::shared_ptr<Connection>>;

  struct Route {
    http::verb method;
    std::regex pattern;
    Handler handler;
  };

  /// Runs on a worker.
  Response Dispatch(http::verb method, Request& request) const {
    const http::verb routed = method == http::verb::head ? http::verb::get : method;
    for (const Route& route : routes_) {
      std::smatch match;
      if (route.method != routed || !std::regex_match(request.path, match, route.pattern)) continue;
      request.captures.assign(match.begin() + 1, match.end());
      try {
        return Completed(route.handler(request));
      } catch (const std::exception& failure) {
        fmt::print(stderr, "A request failed: {}\n", failure.what());
        return Response::Error(500, "Internal error");
      }
    }
    return Response::NotFound();
  }

  void Accept() {
    acceptor_.async_accept([this](const beast::error_code& error, tcp::socket socket) {
      if (error == asio::error::operation_aborted || !acceptor_.is_open()) return;
      if (!error) {
        Admit(std::move(socket));
        Accept();
        return;
      }
      // Out of files, most likely: the oldest connection that is still coming in makes room, or a pause does.
      if (CloseOldestUnanswered()) return Accept();
      acceptPause_.expires_after(kAcceptPause);
      acceptPause_.async_wait([this](const beast::error_code& paused) {
        if (!paused) Accept();
      });
    });
  }

  void Admit(tcp::socket socket);
  /// Closes connections of `address` whose request has not come in `kStragglerAge`, oldest first, until it holds at
  /// most `most`.
  void CloseStragglers(const asio::ip::address& address, std::size_t most);
  /// Closes the oldest connection that is not being answered. False without one.
  bool CloseOldestUnanswered();
  void Forget(Connections::iterator place);
  void CloseAll();

  std::vector<Route> routes_;
  const std::size_t mostConnections_;
  asio::io_context io_;
  tcp::acceptor acceptor_{io_};
  asio::steady_timer acceptPause_{io_};
  asio::thread_pool workers_{kWorkers};
  /// In the order they were accepted. Only the network's thread touches these.
  Connections connections_;
  std::map<asio::ip::address, std::size_t> perAddress_;
  std::thread ioThread_;
};

/// One request and its answer, on the network's thread but for the handler, which runs on a worker.
class HttpServer::Listener::Connection : public std::enable_shared_from_this<Connection> {
 public:
  enum class Stage { kArriving, kAnswering, kDraining };

  Connection(Listener& listener, tcp::socket socket, asio::ip::address address)
      : listener_(listener), socket_(std::move(socket)), timer_(socket_.get_executor()), address_(address) {}

  const asio::ip::address& Address() const { return address_; }
  Clock::time_point AcceptedAt() const { return acceptedAt_; }
  bool IsAnswering() const { return stage_ == Stage::kAnswering; }

  void Start(Connections::iterator place) {
    place_ = place;
    Expire(kRequestDeadline);
    parser_.emplace();
    parser_->header_limit(kMaxHeaderSize);
    parser_->body_limit(kMaxBodySize);
    http::async_read_header(
        socket_, buffer_, *parser_,
        [self = shared_from_this()](const beast::error_code& error, std::size_t) { self->OnHeader(error); });
  }

  void Close() {
    if (isClosed_) return;
    const auto self = shared_from_this();
    isClosed_ = true;
    beast::error_code ignored;
    socket_.close(ignored);
    timer_.cancel();
    listener_.Forget(place_);
  }

 private:
  /// Closes the connection unless something else arms the timer first.
  void Expire(Clock::duration after) {
    timer_.expires_after(after);
    timer_.async_wait([self = shared_from_this(), armed = ++armings_](const beast::error_code& error) {
      if (!error && armed == self->armings_) self->Close();
    });
  }

  void OnHeader(const beast::error_code& error) {
    if (isClosed_) return;
    if (error) return Refuse(StatusOfUnreadable(error));
    const Message& request = parser_->get();
    path_ = PathOf(request.target());
    if (const int status = StatusOfUnfitRequest(request, path_); status != 0) return Refuse(status);
    if (parser_->is_done()) return OnRequest({});
    if (beast::iequals(request[http::field::expect], "100-continue")) {
      static constexpr std::string_view kGoOn = "HTTP/1.1 100 Continue\r\n\r\n";
      asio::async_write(socket_, asio::buffer(kGoOn),
                        [self = shared_from_this()](const beast::error_code& written, std::size_t) {
                          written ? self->Close() : self->ReadBody();
                        });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    if (isClosed_) return;
    http::async_read(
        socket_, buffer_, *parser_,
        [self = shared_from_this()](const beast::error_code& error, std::size_t) { self->OnRequest(error); });
  }

  void OnRequest(const beast::error_code& error) {
    if (isClosed_) return;
    if (error) return Refuse(StatusOfUnreadable(error));
    stage_ = Stage::kAnswering;
    ++armings_;
    timer_.cancel();
    const auto message = std::make_shared<Message>(parser_->release());
    parser_.reset();
    isHead_ = message->method() == http::verb::head;
    asio::post(listener_.workers_, [self = shared_from_this(), message, path = std::move(path_)]() mutable {
      Request request{.path = std::move(path),
                      .body = std::move(message->body()),
                      .header = [message](const std::string& name) { return std::string((*message)[name]); }};
      Response response = self->listener_.Dispatch(message->method(), request);
      asio::post(self->listener_.io_,
                 [self, response = std::move(response)]() mutable { self->Answer(std::move(response)); });
    });
  }

  void Refuse(int status) {
    if (status == 0) return Close();
    stage_ = Stage::kAnswering;
    Answer(Completed({.status = status}));
  }

  void Answer(Response answer) {
    if (isClosed_) return;
    auto& response = response_.emplace(static_cast<http::status>(answer.status), 11);
    response.set(http::field::content_type, answer.contentType);
    response.keep_alive(false);
    response.body() = std::move(answer.body);
    response.prepare_payload();
    // The length of what a GET would give, and nothing more.
    if (isHead_) response.body().clear();
    serializer_.emplace(response);
    WriteSome();
  }

  void WriteSome() {
    Expire(kWritePatience);
    http::async_write_some(socket_, *serializer_,
                           [self = shared_from_this()](const beast::error_code& error, std::size_t) {
                             if (self->isClosed_) return;
                             if (error) return self->Close();
                             self->serializer_->is_done() ? self->Drain() : self->WriteSome();
                           });
  }

  void Drain() {
    stage_ = Stage::kDraining;
    serializer_.reset();
    response_.reset();
    beast::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    Expire(kDrainPatience);
    DrainSome();
  }

  void DrainSome() {
    socket_.async_read_some(asio::buffer(drained_),
                            [self = shared_from_this()](const beast::error_code& error, std::size_t) {
                              if (self->isClosed_) return;
                              error ? self->Close() : self->DrainSome();
                            });
  }

  Listener& listener_;
  tcp::socket socket_;
  asio::steady_timer timer_;
  /// Counts the timer's armings, so that a wait that ran out just as the timer was armed again closes nothing.
  unsigned armings_ = 0;
  const asio::ip::address address_;
  const Clock::time_point acceptedAt_ = Clock::now();
  Connections::iterator place_;
  Stage stage_ = Stage::kArriving;
  bool isClosed_ = false, isHead_ = false;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::string path_;
  std::optional<http::response<http::string_body>> response_;
  std::optional<http::response_serializer<http::string_body>> serializer_;
  std::array<char, 512> drained_{};
};

void HttpServer::Listener::Admit(tcp::socket socket) {
  beast::error_code error;
  asio::ip::address address = socket.remote_endpoint(error).address();
  if (error) return;
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  }
  socket.set_option(tcp::no_delay(true), error);
  if (const auto count = perAddress_.find(address);
      count != perAddress_.end() && count->second >= kConnectionsPerAddress) {
    CloseStragglers(address, kConnectionsPerAddress - 1);
  }
  if (connections_.size() >= mostConnections_ && !CloseOldestUnanswered()) return;
  ++perAddress_[address];
  const auto connection = std::make_shared<Connection>(*this, std::move(socket), address);
  connections_.push_back(connection);
  connection->Start(std::prev(connections_.end()));
}

void HttpServer::Listener::CloseStragglers(const asio::ip::address& address, std::size_t most) {
  const Clock::time_point youngest = Clock::now() - kStragglerAge;
  for (auto next = connections_.begin(); next != connections_.end() && (*next)->AcceptedAt() <= youngest;) {
    const auto connection = *next++;
    if (connection->Address() != address || connection->IsAnswering()) continue;
    connection->Close();
    if (perAddress_[address] <= most) return;
  }
}

bool HttpServer::Listener::CloseOldestUnanswered() {
  const auto oldest =
      std::ranges::find_if(connections_, [](const auto& connection) { return !connection->IsAnswering(); });
  if (oldest == connections_.end()) return false;
  (*oldest)->Close();
  return true;
}

void HttpServer::Listener::Forget(Connections::iterator place) {
  const auto count = perAddress_.find((*place)->Address());
  if (count != perAddress_.end() && --count->second == 0) perAddress_.erase(count);
  connections_.erase(place);
}

void HttpServer::Listener::CloseAll() {
  beast::error_code ignored;
  acceptor_.close(ignored);
  acceptPause_.cancel();
  while (!connections_.empty()) connections_.front()->Close();
}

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
  listener_->Add(http::verb::get, pattern, std::move(handler));
}

void HttpServer::Post(const std::string& pattern, Handler handler) {
  listener_->Add(http::verb::post, pattern, std::move(handler));
}

int HttpServer::Listen(const std::string& address, int port) { return listener_->Listen(address, port); }

void HttpServer::Serve() { listener_->Serve(); }

}  // namespace server

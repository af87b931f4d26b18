#include "server/http_server.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cerrno>
#include <chrono>
#include <future>
#include <list>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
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
/// All addresses together hold at most this many, and at most a share of the files that the process may open. One
/// address may hold any number of them: the players behind a carrier's router, or all those behind a proxy, share one,
/// and each of their requests has its deadline. Once the server is full, the address that holds the most makes room.
constexpr std::size_t kMostConnections = 8192;
constexpr Clock::duration kAcceptPause = 100ms;
/// The answers that wait for their readers hold at most this much of their own together, a file's shared copy aside.
/// Past it, those that have waited longest for their reader to take more give way, so that clients that ask for a
/// large answer and never read it cannot swell the server. An honest answer is taken as fast as it is written.
constexpr std::size_t kMostHeldAnswerBytes = 32 << 20;

using Message = http::request<http::string_body>;
/// An answer's body points into a text that the connection holds, which may be one file's copy that others share.
using AnswerMessage = http::response<http::span_body<const char>>;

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
  if (response.status < 400 || !response.body.empty() || response.shared) return response;
  return response.status == 404 ? Response::NotFound() : Response::Error(response.status, "Refused");
}

/// Memory of a mapping of its own, which goes back to the system as soon as it is let go, however the allocator would
/// keep memory of the same size for later.
class Mapped {
 public:
  explicit Mapped(std::size_t size) : size_(size) {
    if (size == 0) return;
    data_ = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data_ == MAP_FAILED) throw std::bad_alloc();
  }
  ~Mapped() {
    if (size_ > 0) munmap(data_, size_);
  }
  Mapped(const Mapped&) = delete;
  Mapped& operator=(const Mapped&) = delete;

  char* Data() { return static_cast<char*>(data_); }
  /// What was put in, set by the one that fills it.
  std::string_view contents;

 private:
  std::size_t size_;
  void* data_ = nullptr;
};

struct Descriptor {
  explicit Descriptor(int opened) : value(opened) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (value >= 0) close(value);
  }
  const int value;
};

/// The copies of the files that answers hold now. A file that a thousand clients take at once, however slowly, is in
/// memory once, and it leaves memory with the last of them.
class SharedFiles {
 public:
  /// Null when `file` is not a regular file.
  std::shared_ptr<const std::string_view> Read(const std::filesystem::path& file) {
    // Not blocking, so that a named pipe in its place cannot hold the worker.
    const Descriptor opened(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    const int descriptor = opened.value;
    struct stat status {};
    if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
    const Identity identity{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
                            status.st_mtim.tv_nsec};

    // Read under the lock, so that the clients who ask at once do not each read a copy of their own. A file comes
    // from the page cache in a moment.
    const std::scoped_lock lock(mutex_);
    if (const auto copy = copies_.find(file); copy != copies_.end() && copy->second.identity == identity) {
      if (auto contents = copy->second.contents.lock()) return contents;
    }
    auto memory = std::make_shared<Mapped>(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (filled < static_cast<std::size_t>(status.st_size)) {
      const ssize_t got = read(descriptor, memory->Data() + filled, static_cast<std::size_t>(status.st_size) - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw std::runtime_error("cannot read " + file.string());
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    memory->contents = {memory->Data(), filled};
    std::shared_ptr<const std::string_view> contents(memory, &memory->contents);
    std::erase_if(copies_, [](const auto& copy) { return copy.second.contents.expired(); });
    copies_[file] = {identity, contents};
    return contents;
  }

 private:
  /// A file that is written again gets another time or size, one that is replaced another inode.
  struct Identity {
    dev_t device;
    ino_t inode;
    off_t size;
    time_t seconds;
    long nanoseconds;
    bool operator==(const Identity&) const = default;
  };
  struct Copy {
    Identity identity;
    std::weak_ptr<const std::string_view> contents;
  };

  std::mutex mutex_;
  std::map<std::filesystem::path, Copy> copies_;
};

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
      // Out of files, most likely: a connection that is still coming in makes room, or a pause does.
      if (MakeRoom()) return Accept();
      acceptPause_.expires_after(kAcceptPause);
      acceptPause_.async_wait([this](const beast::error_code& paused) {
        if (!paused) Accept();
      });
    });
  }

  /// The connections of one client address, in the order they were accepted.
  struct Holder {
    Connections connections;
    /// What its entry in `ranks_` was made of.
    std::size_t count = 0;
    Clock::time_point oldest;
  };
  /// The address that holds the most connections first, and of those that hold as many, the one that has held its
  /// oldest the longest.
  struct Rank {
    std::size_t count;
    Clock::time_point oldest;
    asio::ip::address address;
    bool operator<(const Rank& other) const {
      if (count != other.count) return count > other.count;
      if (oldest != other.oldest) return oldest < other.oldest;
      return address < other.address;
    }
  };

  void Admit(tcp::socket socket);
  /// Closes the oldest connection that has not sent its whole request of the address that holds the most. A client
  /// that floods the server with idle sockets, from one address or from many, so takes the place of its own, and one
  /// that holds a connection or two keeps them for as long as their deadline. False when every connection is past
  /// its request.
  bool MakeRoom();
  /// Counts the body of `connection`'s answer among those held, and closes others until they fit.
  void Hold(const Connection& connection);
  /// Puts the holder of `address` in its place among the others, after its connections changed.
  void Rerank(const asio::ip::address& address, Holder& holder);
  void Forget(const asio::ip::address& address, Connections::iterator place);
  void CloseAll();

  std::vector<Route> routes_;
  const std::size_t mostConnections_;
  asio::io_context io_;
  tcp::acceptor acceptor_{io_};
  asio::steady_timer acceptPause_{io_};
  asio::thread_pool workers_{kWorkers};
  /// Only the network's thread touches these.
  std::size_t connectionCount_ = 0, heldAnswerBytes_ = 0;
  std::map<asio::ip::address, Holder> holders_;
  std::set<Rank> ranks_;
  std::thread ioThread_;
};

/// One request and its answer, on the network's thread but for the handler, which runs on a worker.
class HttpServer::Listener::Connection : public std::enable_shared_from_this<Connection> {
 public:
  enum class Stage { kArriving, kAnswering, kDraining };

  Connection(Listener& listener, tcp::socket socket, asio::ip::address address)
      : listener_(listener), socket_(std::move(socket)), timer_(socket_.get_executor()), address_(address) {}

  Clock::time_point AcceptedAt() const { return acceptedAt_; }
  bool IsArriving() const { return stage_ == Stage::kArriving; }
  /// Of the answer's own body, while it waits for its reader.
  std::size_t HeldBytes() const { return held_; }
  Clock::time_point LastWrittenAt() const { return writtenAt_; }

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
    Release();
    listener_.Forget(address_, place_);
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
    body_ = std::move(answer.body);
    shared_ = std::move(answer.shared);
    const std::string_view payload = shared_ ? *shared_ : body_;
    if (!shared_) {
      held_ = body_.size();
      writtenAt_ = Clock::now();
      listener_.Hold(*this);
    }
    auto& response = response_.emplace(static_cast<http::status>(answer.status), 11);
    response.set(http::field::content_type, answer.contentType);
    response.keep_alive(false);
    response.body() = {payload.data(), payload.size()};
    response.prepare_payload();
    // The length of what a GET would give, and nothing more.
    if (isHead_) response.body() = {};
    serializer_.emplace(response);
    WriteSome();
  }

  void WriteSome() {
    Expire(kWritePatience);
    http::async_write_some(socket_, *serializer_,
                           [self = shared_from_this()](const beast::error_code& error, std::size_t) {
                             if (self->isClosed_) return;
                             if (error) return self->Close();
                             self->writtenAt_ = Clock::now();
                             self->serializer_->is_done() ? self->Drain() : self->WriteSome();
                           });
  }

  void Drain() {
    stage_ = Stage::kDraining;
    serializer_.reset();
    response_.reset();
    Release();
    body_ = {};
    shared_.reset();
    beast::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    Expire(kDrainPatience);
    DrainSome();
  }

  /// The answer's body no longer counts among those held, though it may live until a write that was under way ends.
  void Release() { listener_.heldAnswerBytes_ -= std::exchange(held_, 0); }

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
  std::size_t held_ = 0;
  Clock::time_point writtenAt_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::string path_;
  /// The answer's body, one or the other.
  std::string body_;
  std::shared_ptr<const std::string_view> shared_;
  std::optional<AnswerMessage> response_;
  std::optional<http::response_serializer<AnswerMessage::body_type>> serializer_;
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
  if (connectionCount_ >= mostConnections_ && !MakeRoom()) return;
  Holder& holder = holders_[address];
  const auto connection = std::make_shared<Connection>(*this, std::move(socket), address);
  holder.connections.push_back(connection);
  ++connectionCount_;
  Rerank(address, holder);
  connection->Start(std::prev(holder.connections.end()));
}

bool HttpServer::Listener::MakeRoom() {
  for (const Rank& rank : ranks_) {
    const Connections& connections = holders_.at(rank.address).connections;
    const auto oldest =
        std::ranges::find_if(connections, [](const auto& connection) { return connection->IsArriving(); });
    if (oldest == connections.end()) continue;
    // The loop ends here, since closing it moves its address among the ranks.
    (*oldest)->Close();
    return true;
  }
  return false;
}

void HttpServer::Listener::Hold(const Connection& connection) {
  heldAnswerBytes_ += connection.HeldBytes();
  while (heldAnswerBytes_ > kMostHeldAnswerBytes) {
    std::shared_ptr<Connection> stalled;
    for (const auto& [address, holder] : holders_) {
      for (const auto& other : holder.connections) {
        if (other.get() == &connection || other->HeldBytes() == 0) continue;
        if (!stalled || other->LastWrittenAt() < stalled->LastWrittenAt()) stalled = other;
      }
    }
    if (!stalled) return;
    stalled->Close();
  }
}

void HttpServer::Listener::Rerank(const asio::ip::address& address, Holder& holder) {
  if (holder.count > 0) ranks_.erase({holder.count, holder.oldest, address});
  holder.count = holder.connections.size();
  if (holder.count == 0) return;
  holder.oldest = holder.connections.front()->AcceptedAt();
  ranks_.insert({holder.count, holder.oldest, address});
}

void HttpServer::Listener::Forget(const asio::ip::address& address, Connections::iterator place) {
  const auto holder = holders_.find(address);
  holder->second.connections.erase(place);
  --connectionCount_;
  Rerank(address, holder->second);
  if (holder->second.connections.empty()) holders_.erase(holder);
}

void HttpServer::Listener::CloseAll() {
  beast::error_code ignored;
  acceptor_.close(ignored);
  acceptPause_.cancel();
  while (!holders_.empty()) holders_.begin()->second.connections.front()->Close();
}

Response Response::Error(int status, std::string_view message, int code) {
  const nlohmann::json record{{"error", {{"code", code == 0 ? status : code}, {"message", message}}}};
  return {status, record.dump()};
}

Response Response::File(const std::filesystem::path& file, std::string contentType) {
  static SharedFiles files;
  auto contents = files.Read(file);
  if (!contents) return NotFound();
  return {.contentType = std::move(contentType), .shared = std::move(contents)};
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

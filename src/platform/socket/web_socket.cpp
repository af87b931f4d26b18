// The only file that includes Beast, which is slow to compile: keep what changes often out of it.
#include "platform/socket/web_socket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <cstring>
#include <deque>

#include "engine/core/jobs.h"
#include "platform/socket/resolve.h"

namespace platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using boost::system::error_code;
using Tcp = asio::ip::tcp;
using PlainStream = Tcp::socket;
using SecureStream = asio::ssl::stream<PlainStream>;

constexpr size_t kMaxMessageSize = 4 << 20;

}  // namespace

/// The half of a socket that lives on its thread.
class WebSocket::Link {
 public:
  virtual ~Link() = default;
  virtual void Run(const std::stop_token& stop) = 0;
  virtual void Queue(std::string text) = 0;

  // In the base so that it outlives the stream of the derived class, which refers to it.
  asio::io_context io;
};

// Runs the same chain for plain and TLS streams: `Connect`, `Secure`, `Upgrade`, `Opened`, then a
// read loop and a write loop. The steps and `Queue` run on the link's thread alone, so the members
// need no lock.
template <class Stream>
class WebSocket::LinkOver final : public Link {
 public:
  LinkOver(engine::Owner owner, WebSocketAddress address, Handlers handlers)
      : owner_(std::move(owner)), address_(std::move(address)), handlers_(std::move(handlers)) {}

  void Run(const std::stop_token& stop) override {
    // The stop joins the queue, so that a last message handed over just before it is still written.
    const std::stop_callback onStop(stop, [this] { asio::post(io, [this] { io.stop(); }); });
    // A failure in any step arrives here as an exception and becomes the one `onClosed`.
    // `io.stop()` makes `io.run()` return normally, without a report.
    try {
      MakeStream();
      Connect(Resolve(address_.host, address_.port, stop));
      io.run();
    } catch (const std::exception& error) {
      engine::MainThread::Post(owner_, std::bind(handlers_.onClosed, std::string(error.what())));
    }
  }

  void Queue(std::string text) override {
    outbox_.push_back(std::move(text));
    // The text being written stays at the front until it is done, so a size of 1 means that no
    // write is under way. Before `Opened`, texts only pile up.
    if (isOpen_ && outbox_.size() == 1) WriteNext();
  }

 private:
  static constexpr bool kIsSecure = std::is_same_v<Stream, SecureStream>;

  /// A completion handler that takes the next step. Any failure ends `Run`.
  auto Then(void (LinkOver::*step)()) {
    // Asio lets an exception from a handler out of `io.run()`, which is how it reaches `Run`. The
    // ignored arguments are such as byte counts.
    return [this, step](const error_code& error, auto&&...) {
      if (error) throw std::runtime_error(error.message());
      (this->*step)();
    };
  }

  void MakeStream() {
    if constexpr (kIsSecure) {
      asio::ssl::context tls(asio::ssl::context::tls_client);
      SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
      tls.set_default_verify_paths();
      tls.set_verify_mode(asio::ssl::verify_peer);
      SecureStream& secure = stream_.emplace(io, tls).next_layer();
      secure.set_verify_callback(asio::ssl::host_name_verification(address_.host));
      error_code isName;
      asio::ip::make_address(address_.host, isName);
      if (isName) SSL_set_tlsext_host_name(secure.native_handle(), address_.host.c_str());
    } else {
      stream_.emplace(io);
    }
    stream_->read_message_max(kMaxMessageSize);
  }

  void Connect(const std::vector<SocketAddress>& addresses) {
    if (addresses.empty()) throw std::runtime_error("the host is unknown");
    std::vector<Tcp::endpoint> endpoints;
    for (const SocketAddress& address : addresses) {
      std::memcpy(endpoints.emplace_back().data(), address.Get(), address.length);
    }
    asio::async_connect(beast::get_lowest_layer(*stream_), endpoints, Then(&LinkOver::Secure));
  }

  void Secure() {
    beast::get_lowest_layer(*stream_).set_option(Tcp::no_delay(true));
    if constexpr (kIsSecure) {
      stream_->next_layer().async_handshake(asio::ssl::stream_base::client, Then(&LinkOver::Upgrade));
    } else {
      Upgrade();
    }
  }

  void Upgrade() {
    const auto& [isSecure, host, port, path, query] = address_;
    // Gives an IPv6 host its brackets back: `::1` and `80` become `[::1]:80`.
    const std::string authority = (host.find(':') == host.npos ? host : "[" + host + "]") + ":" + port;
    stream_->async_handshake(authority, query.empty() ? path : path + "?" + query, Then(&LinkOver::Opened));
  }

  void Opened() {
    isOpen_ = true;
    // Sends what was queued while connecting. A read and a write may be under way together, but
    // never two of either.
    WriteNext();
    ReadNext();
  }

  void ReadNext() { stream_->async_read(inbox_, Then(&LinkOver::Received)); }

  void Received() {
    engine::MainThread::Post(
        owner_, std::bind(handlers_.onMessage, beast::buffers_to_string(inbox_.data()), stream_->got_text()));
    inbox_.clear();
    ReadNext();
  }

  void WriteNext() {
    // The buffer only points at the text, so it must stay in `outbox_` until `Written`; a deque's
    // `push_back` does not move it.
    if (!outbox_.empty()) stream_->async_write(asio::buffer(outbox_.front()), Then(&LinkOver::Written));
  }

  void Written() {
    outbox_.pop_front();
    WriteNext();
  }

  const engine::Owner owner_;
  const WebSocketAddress address_;
  const Handlers handlers_;
  beast::flat_buffer inbox_;
  std::deque<std::string> outbox_;
  // Made in `MakeStream`, since a secure one needs its TLS context. The `false` leaves out message
  // compression.
  std::optional<beast::websocket::stream<Stream, false>> stream_;
  bool isOpen_ = false;
};

WebSocket::WebSocket(WebSocketAddress address, Handlers handlers) {
  if (address.isSecure) {
    link_ = std::make_unique<LinkOver<SecureStream>>(this, std::move(address), std::move(handlers));
  } else {
    link_ = std::make_unique<LinkOver<PlainStream>>(this, std::move(address), std::move(handlers));
  }
  // Not a `Worker`: an idle connection must not hold a virtual clock to real time.
  thread_ = std::jthread([link = link_.get()](const std::stop_token& stop) { link->Run(stop); });
}

// Needs `Link` complete, so it is here and not in the header. `thread_` is declared after `link_`
// and so is destroyed first, which stops and joins the thread while the link still exists.
WebSocket::~WebSocket() = default;

void WebSocket::Send(std::string text) {
  // Posted work waits in `io` until `Run` reaches `io.run()`, so a text sent during the look-up is
  // kept.
  asio::post(link_->io, [link = link_.get(), text = std::move(text)]() mutable { link->Queue(std::move(text)); });
}

}  // namespace platform

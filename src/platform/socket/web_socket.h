#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/ref.h"

namespace platform {

struct WebSocketAddress {
  bool isSecure = false;
  /// An IPv6 address is without its brackets.
  std::string host;
  std::string port;
  std::string path;
  /// Without the question mark.
  std::string query;

  /// Takes ws and wss addresses, and http and https for the same. Nothing for any other text.
  static std::optional<WebSocketAddress> Parse(std::string_view url);
};

/// One WebSocket connection, on a thread of its own. It starts to connect when it is made and is dropped when it is
/// destroyed, which never waits for the network. A secure one checks the certificate and the host's name against the
/// system's authorities. It has no time limits: they belong to its user, on the engine's clock. Main thread only.
class WebSocket : public engine::Tracked {
 public:
  /// They run on the main thread, in order, and may destroy the socket.
  struct Handlers {
    std::function<void(const std::string& data, bool isText)> onMessage;
    /// Once, when it could not connect or the connection has ended.
    std::function<void(const std::string& reason)> onClosed;
  };

  WebSocket(WebSocketAddress address, Handlers handlers);
  ~WebSocket() override;

  /// A text that is sent early waits for the connection.
  void Send(std::string text);

 private:
  class Link;
  template <class Stream>
  class LinkOver;

  std::unique_ptr<Link> link_;
  std::jthread thread_;
};

}  // namespace platform

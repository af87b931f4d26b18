#pragma once

#include <deque>
#include <map>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/clock.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "platform/socket/socket_io_packet.h"
#include "platform/socket/web_socket.h"

namespace platform {

/// Turns a list of event arguments into JSON text and back.
struct SocketIoEncoder {
  static std::string Encode(const nlohmann::json& arguments);
  /// Throws `std::invalid_argument` for anything but a list of sane depth. The message never quotes the text.
  static nlohmann::json Decode(std::string_view text);
};

/// A Socket.IO client for the root namespace, on Engine.IO 4 over WebSocket. Once open it keeps itself connected,
/// unless the server turns it away. It logs nothing that it sends or receives. Main thread only.
///
/// Besides the server's events it raises "connect", "disconnect", "connect_error", "connect_timeout", "reconnecting"
/// and "reconnect". A listener may close or destroy the client.
class SocketIoClient : public engine::Tracked {
 public:
  /// Is given the list of arguments.
  using Listener = std::function<void(const nlohmann::json&)>;

  /// Times are in seconds.
  struct Options {
    /// An address without a path gets "/socket.io/".
    std::string url;
    bool reconnection = true;
    /// For one attempt, from its start until the server has accepted the client.
    float timeout = 20;
    /// The wait before an attempt doubles from the first to the longest, and is varied by up to half.
    float reconnectionDelay = 1;
    float reconnectionDelayMax = 5;
    /// The largest message that the server takes, in bytes. It would close the connection on a larger one, which would
    /// then be lost with its acknowledgement, so `Emit` refuses it. This is the common Node server's default.
    std::size_t maxPayload = 1'000'000;
    std::string (*encode)(const nlohmann::json&) = SocketIoEncoder::Encode;
    nlohmann::json (*decode)(std::string_view) = SocketIoEncoder::Decode;
  };

  explicit SocketIoClient(Options options) : options_(std::move(options)) {}

  /// Starts to connect, unless it is already at it. An unusable address raises "connect_error" and is not retried.
  void Open();
  /// Ends what is unsent and unanswered. Raises "disconnect" at once when it was connected.
  void Close();
  bool IsConnected() const { return state_ == State::Connected; }

  engine::Connection On(const std::string& event, engine::Owner owner, Listener listener);
  /// Sends an event with one argument, as soon as there is a connection. When the connection is lost between the
  /// sending and the answer, or the client is closed first, `onAck` runs with null in place of the list. Throws
  /// `std::length_error`, and sends nothing, when the message would be larger than `Options::maxPayload`.
  void Emit(const std::string& event, const nlohmann::json& argument, Listener onAck = {});

 private:
  enum class State { Closed, Waiting, Connecting, Connected };

  struct Outgoing {
    std::string json;
    Listener onAck;
  };

  void Attempt();
  void OnFrame(const std::string& frame, bool isText);
  void OnEnginePacket(std::string_view frame);
  void OnHandshake(std::string_view json);
  void OnPacket(const SocketIoPacket& packet);
  void OnAccepted();
  void OnEvent(const SocketIoPacket& packet);
  void OnAck(const SocketIoPacket& packet);
  void WatchHeartbeat();
  void SendQueued();
  /// Ends the connection or the attempt. A failed attempt raises `failure`, with the server's `record` of it, if any.
  void Drop(const std::string& reason, bool retries, const char* failure = "connect_error",
            const nlohmann::json* record = nullptr);
  /// A refusal from the server, with its reason.
  void OnRefused(const SocketIoPacket& packet);
  void Raise(const std::string& event, const nlohmann::json& arguments) const;
  void UpdateBusy();

  const Options options_;
  State state_ = State::Closed;
  std::unique_ptr<WebSocket> socket_;
  /// The one timer of the present state: the wait, the attempt's limit or the heartbeat's.
  engine::TaskHandle timer_;
  /// The longest that a live server stays silent; 0 before its handshake.
  float silenceLimit_ = 0;
  int retries_ = 0;
  std::deque<Outgoing> queued_;
  std::uint64_t nextId_ = 0;
  std::map<std::uint64_t, Listener> acks_;
  std::map<std::string, engine::Signal<const nlohmann::json&>> events_;
  std::optional<engine::Clock::Busy> busy_;
};

}  // namespace platform

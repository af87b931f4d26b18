#pragma once

#include "online/socket/g_error.h"
#include "platform/socket/socket_io_client.h"

// The frame of the socket back-end's protocol; docs/socket.md describes it. Fields are spelt as they are on the wire.

namespace pelmora {

using JsonDotNetEncoder = platform::SocketIoEncoder;
/// Values of any kind, by name.
using JsonMap = std::map<std::string, nlohmann::json>;

inline constexpr char kMessageRoute[] = "msg";

/// What a request class says about itself.
struct MessageAttribute {
  std::string Name;
  /// The event on which it travels.
  std::string Route = kMessageRoute;
  bool Log = true;
};

struct MessageBase {
  std::string Name;
  bool Log = false;
  std::string Route = kMessageRoute;
  PELMORA_FIELDS(Name, Log, Route)
};

struct MessageRequest : MessageBase {
  using Base = MessageBase;

  MessageRequest() = default;
  explicit MessageRequest(const MessageAttribute& attribute)
      : MessageBase{attribute.Name, attribute.Log, attribute.Route} {}
};

/// The wrapper in which a request travels. Any request converts to it.
struct MessageData : MessageBase {
  using Base = MessageBase;
  nlohmann::json Body;
  PELMORA_FIELDS(Body)

  template <std::derived_from<MessageRequest> Request>
  MessageData(const Request& request) : MessageBase{.Name = request.Name, .Route = request.Route}, Body(request) {}
};

/// An acknowledgement or a push.
struct MessageResponse : MessageBase {
  using Base = MessageBase;
  int Status = 0;
  std::string Msg;
  nlohmann::json Body;
  /// Empty when the server sent none.
  GError Error;
  PELMORA_FIELDS(Status, Msg, Body, Error)

  virtual ~MessageResponse() = default;
  bool IsSuccess() const { return Status == 1; }
  /// Nothing in the game calls it yet, as nothing starts the socket client.
  virtual void Execute() {}

  /// An absent body is an empty `T`; one of another shape throws.
  template <class T>
  T BodyAs() const {
    return Body.is_null() ? T{} : Body.get<T>();
  }
};

}  // namespace pelmora

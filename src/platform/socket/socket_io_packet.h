#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The first character of every Engine.IO 4 text frame.
enum class EnginePacket : char { Open = '0', Close = '1', Ping = '2', Pong = '3', Message = '4', Noop = '6' };

/// A Socket.IO packet, which an Engine.IO message carries as `<type>[<namespace>,][<id>][<JSON>]`.
struct SocketIoPacket {
  enum class Type : char { Connect = '0', Disconnect = '1', Event = '2', Ack = '3', ConnectError = '4' };

  Type type = Type::Event;
  /// Of an event that wants an acknowledgement, and of that acknowledgement.
  std::optional<std::uint64_t> id;
  std::string json;

  /// Throws `std::invalid_argument` for a malformed packet, a binary one, and one outside the root namespace.
  static SocketIoPacket Parse(std::string_view text);
  /// With the Engine.IO type in front.
  std::string Frame() const;
};

}  // namespace platform

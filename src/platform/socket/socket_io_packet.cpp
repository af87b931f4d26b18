/*
 * Converts between packet text and `SocketIoPacket`: `Parse` peels off type, namespace and id in
 * turn and leaves the rest as unread JSON, and `Frame` joins the parts again for the root
 * namespace.
 */
#include "platform/socket/socket_io_packet.h"

#include <charconv>
#include <stdexcept>

namespace platform {

SocketIoPacket SocketIoPacket::Parse(std::string_view text) {
  SocketIoPacket packet{.type = static_cast<Type>(text.empty() ? 0 : text[0])};
  if (packet.type < Type::Connect || packet.type > Type::ConnectError) throw std::invalid_argument("unknown packet");
  text.remove_prefix(1);

  if (text.starts_with("/,")) text.remove_prefix(2);
  if (text.starts_with('/')) throw std::invalid_argument("another namespace");

  std::uint64_t id = 0;
  const auto [idEnd, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error == std::errc::result_out_of_range) throw std::invalid_argument("the id is too large");
  // `213["a"]` gives type 2, id 13 and `["a"]`. Without digits `idEnd` stays at the start and `id`
  // stays empty.
  if (error == std::errc()) packet.id = id;
  packet.json = text.substr(idEnd - text.data());
  return packet;
}

std::string SocketIoPacket::Frame() const {
  const std::string types{static_cast<char>(EnginePacket::Message), static_cast<char>(type)};
  return types + (id ? std::to_string(*id) : "") + json;
}

}  // namespace platform

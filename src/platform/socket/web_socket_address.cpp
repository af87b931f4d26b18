/*
 * Splits a URL from left to right into scheme, host, port, path and query, fills in the default
 * path and port, and gives nothing when a part is not acceptable.
 */
#include <algorithm>

#include "platform/socket/web_socket.h"

namespace platform {

std::optional<WebSocketAddress> WebSocketAddress::Parse(std::string_view url) {
  constexpr std::string_view kSeparator = "://";
  const size_t schemeEnd = url.find(kSeparator);
  // A space or a line end would break out of the request's first line.
  const auto isUnsafe = [](unsigned char letter) { return letter <= ' '; };
  if (schemeEnd == url.npos || std::ranges::any_of(url, isUnsafe)) return std::nullopt;

  WebSocketAddress address;
  const std::string_view scheme = url.substr(0, schemeEnd);
  address.isSecure = scheme == "wss" || scheme == "https";
  if (!address.isSecure && scheme != "ws" && scheme != "http") return std::nullopt;
  url.remove_prefix(schemeEnd + kSeparator.size());

  std::string_view host = url.substr(0, url.find_first_of("/?"));
  url.remove_prefix(host.size());
  address.path = url.substr(0, url.find('?'));
  // For `/a?b=1` the path has 2 letters, so the query starts at 3. The `min` keeps `substr` from
  // throwing when there is no query, and the default path must wait until after this.
  address.query = url.substr(std::min(address.path.size() + 1, url.size()));
  if (address.path.empty()) address.path = "/";

  address.port = address.isSecure ? "443" : "80";
  // In `[::1]` the last colon belongs to the address, which the closing bracket shows; `[::1]:80`
  // does split, into `[::1]` and `80`.
  if (const size_t colon = host.rfind(':'); colon != host.npos && !host.ends_with(']')) {
    address.port = host.substr(colon + 1);
    host = host.substr(0, colon);
  }
  if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
  address.host = host;
  const bool isPort = !address.port.empty() && address.port.find_first_not_of("0123456789") == std::string::npos;
  if (host.empty() || host.find('@') != host.npos || !isPort) return std::nullopt;
  return address;
}

}  // namespace platform

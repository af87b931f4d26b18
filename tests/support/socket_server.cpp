#include "support/socket_server.h"

#include <stdexcept>

void SocketServer::Start() {
  // The system's Python, because that is the one that has the system's packages.
  std::vector<std::string> command{"/usr/bin/python3", SOCKET_SERVER_SCRIPT, port_, std::to_string(options_.heartbeat)};
  command.insert(command.end(), options_.tlsFiles.begin(), options_.tlsFiles.end());
  const auto port = process_.emplace(command).ReadLine();
  if (!port) throw std::runtime_error("the socket server did not start; it needs python3-socketio and python3-aiohttp");
  port_ = *port;
}

std::string SocketServer::Url(const std::string& host) const {
  return (options_.tlsFiles.empty() ? "ws://" : "wss://") + host + ":" + port_;
}

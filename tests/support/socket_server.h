#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/process.h"

/// Runs socket_server.py on loopback, on a free port.
class SocketServer {
 public:
  struct Options {
    /// Seconds between pings, and the time allowed for each answer. Long by default: the game's clock is virtual.
    double heartbeat = 3600;
    /// The files of a certificate and its key make it a secure server.
    std::vector<std::string> tlsFiles;
  };

  SocketServer() : SocketServer(Options{}) {}
  explicit SocketServer(Options options) : options_(std::move(options)) { Start(); }

  /// After a `Kill`, on the same port.
  void Start();
  void Kill() { process_.reset(); }
  /// It keeps its connections open and says nothing more.
  void Freeze() const { kill(process_->Id(), SIGSTOP); }
  std::string Url(const std::string& host = "127.0.0.1") const;

 private:
  Options options_;
  std::string port_ = "0";
  std::optional<Process> process_;
};

#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A connection to a server on loopback from a chosen local address (all of 127.0.0.0/8 is this machine's), so that
/// what a server does to one client address can be told from what it does to another.
/// With `receiveBuffer`, the connection's receive buffer is that small and the system does not grow it: a client that
/// takes little, so that what it asks for waits in the server rather than in the system's buffers.
int ConnectFrom(const std::string& from, int port, int receiveBuffer = 0);

/// All that comes on `socket` until the server closes it, or what came within `patience`.
std::string Receive(int socket, std::chrono::milliseconds patience = std::chrono::seconds(5));

/// Sends `request` from `from` and gives all that comes back until the server closes, or what came within `patience`.
std::string Exchange(const std::string& from, int port, std::string_view request,
                     std::chrono::milliseconds patience = std::chrono::seconds(5));

/// Whether the server has ended the connection, after it may have answered.
bool IsEndedByServer(int socket);

/// Raises this process's limit of open files to what the system allows; false when that is below `count`.
bool CanOpenFiles(int count);

/// Clients on one address that hold a server's connections and never finish a request: the idle ones send nothing;
/// the trickling ones send a byte of a request every so often, and connect again whenever they are cut.
class SlowClients {
 public:
  SlowClients(int port, int idle, int trickling, std::string from = "127.0.0.2");
  ~SlowClients();
  SlowClients(const SlowClients&) = delete;
  SlowClients& operator=(const SlowClients&) = delete;

  /// How many of the idle ones the server still holds.
  int HeldIdle() const;
  /// How many times a trickling one has connected again.
  int Reconnections() const { return reconnections_; }

 private:
  void Trickle();

  const int port_;
  const std::string from_;
  std::vector<int> idle_;
  std::vector<int> trickling_;
  std::atomic<int> reconnections_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool isEnding_ = false;
  std::thread trickler_;
};

#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/bytes.h"
#include "engine/core/ref.h"

namespace engine {

/// What to ask of whom. Only http and https are spoken, also after a redirect, and certificates are verified.
struct HttpOptions {
  std::string url;
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;
  Bytes body;
  /// Seconds for the whole request, on the engine's clock; 0 for no limit.
  double timeout = 0;
  /// The stall watchdog ticks at this period in seconds and aborts a request that has received nothing since the last
  /// tick, so a slow but moving download is never cut. 0 for no watchdog.
  double stallInterval = 0;
  std::size_t maxBodySize = 64 << 20;
  /// For a request that must not be led on to plain http.
  bool redirectsOnlyToHttps = false;
};

/// Why no whole answer came. `BrokenOff`: the host answered, then ended the connection before its body was whole,
/// which is the host's doing rather than the network's.
enum class HttpFailure { None, Offline, Network, BrokenOff, TimedOut, Stalled, TooLarge, Aborted };

struct HttpResponse {
  HttpFailure failure = HttpFailure::None;
  /// 0 when no whole answer came.
  int status = 0;
  Bytes body;
  /// For the log; empty exactly when `IsSuccess`.
  std::string error;

  bool IsSuccess() const { return status >= 200 && status < 300; }
};

struct HttpTransfer;

/// A handle on a request, safe on any thread. The request goes on when its handles are dropped.
///
///     const HttpRequest request = Http::Send({.url = url, .stallInterval = 3});
///     const HttpResponse response = co_await request;
class HttpRequest {
 public:
  /// No request: done from the start, as aborted.
  HttpRequest() = default;

  bool IsDone() const;
  std::size_t BytesReceived() const;
  /// From 0 to 1; stays 0 until the end when the server names no length.
  float Progress() const;
  void Abort() const;
  /// Only once it is done.
  const HttpResponse& Response() const;

  bool Poll() const { return IsDone(); }
  HttpResponse Result() const { return Response(); }

 private:
  friend class Http;
  explicit HttpRequest(std::shared_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}
  std::shared_ptr<HttpTransfer> transfer_;
};

/// The HTTP client: all requests share one I/O thread. Whoever runs the game makes one; the static operations reach it
/// from any thread. Without one, every request fails as offline. Ending it aborts what is under way.
class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  Http();
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  static HttpRequest Send(HttpOptions options);
  /// `onDone` runs on the main thread in a later frame, unless `owner` is gone by then.
  static HttpRequest Send(Owner owner, HttpOptions options, Callback onDone);
  /// Blocks until the answer or the stop; for workers, never for the main thread.
  static HttpResponse Fetch(HttpOptions options, std::stop_token stop = {});

  /// While offline every request fails, also those already under way.
  static void SetOffline(bool isOffline);
  static bool IsOffline();

 private:
  static HttpRequest Start(std::shared_ptr<HttpTransfer> transfer);
};

/// Percent-encodes a text for use as one part of a path or a query.
std::string EscapeUrl(std::string_view text);

/// Whether the address's host is this device itself.
bool IsLoopbackUrl(const std::string& url);
/// Whether nobody else can read what is sent there: https, or http that stays on this device.
bool IsSecureUrl(const std::string& url);

}  // namespace engine

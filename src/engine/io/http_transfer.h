#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/clock.h"
#include "engine/io/http.h"

namespace engine {

/// What a request's handles and the I/O thread share.
struct HttpTransfer {
  explicit HttpTransfer(HttpOptions options) : options(std::move(options)) {}

  /// Publishes the response and tells whoever waits.
  void Finish(HttpResponse result);
  void Fail(HttpFailure failure, std::string error) { Finish({.failure = failure, .error = std::move(error)}); }

  const HttpOptions options;
  const double startTime = Clock::RealTime();
  std::optional<Clock::Busy> busy{std::in_place};
  /// Runs on the thread that finishes the transfer.
  Action onFinished;

  std::atomic<std::size_t> received = 0, expected = 0;
  /// Set from outside to end the transfer for that reason.
  std::atomic<HttpFailure> cancelled = HttpFailure::None;
  std::atomic<bool> isDone = false;
  HttpResponse response;
};

/// The I/O thread, which drives every transfer through libcurl.
class HttpThread {
 public:
  HttpThread();
  ~HttpThread();

  void Add(std::shared_ptr<HttpTransfer> transfer);
  void CancelAll(HttpFailure reason);
  /// Makes the thread look at its transfers now.
  void Wake();

 private:
  void Run(std::stop_token stop);

  void* multi_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<HttpTransfer>> waiting_, unfinished_;
  std::jthread thread_;
};

}  // namespace engine

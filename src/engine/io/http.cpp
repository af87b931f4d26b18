/*
 * Gives callers handles on HTTP requests that one I/O thread carries out. Fetch and both forms of
 * Send go through Start, which queues the transfer or fails it at once when there is no client or
 * the program is offline. clientMutex guards the client, and the I/O thread must not take it:
 * ending the client joins that thread with the mutex held.
 */
#include "engine/io/http.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/jobs.h"
#include "engine/io/http_transfer.h"

namespace engine {
namespace {

std::mutex clientMutex;
std::unique_ptr<HttpThread> client;
std::atomic<bool> offline = false;

}  // namespace

bool HttpRequest::IsDone() const { return !transfer_ || transfer_->isDone; }
std::size_t HttpRequest::BytesReceived() const { return transfer_ ? transfer_->received.load() : 0; }

float HttpRequest::Progress() const {
  if (IsDone() && Response().failure == HttpFailure::None) return 1;
  const std::size_t expected = transfer_ ? transfer_->expected.load() : 0;
  // 300 of 1200 bytes give 0.25, and the cap holds when more arrives than was announced. A failed
  // request keeps the fraction it reached.
  return expected == 0 ? 0 : std::min(1.f, static_cast<float>(BytesReceived()) / static_cast<float>(expected));
}

void HttpRequest::Abort() const {
  if (IsDone()) return;
  // Stored before the wake-up, so that the I/O thread finds the reason when it looks.
  transfer_->cancelled = HttpFailure::Aborted;
  const std::scoped_lock lock(clientMutex);
  if (client) client->Wake();
}

const HttpResponse& HttpRequest::Response() const {
  static const HttpResponse none{.failure = HttpFailure::Aborted, .error = "No request"};
  if (!IsDone()) throw std::logic_error("the request is still under way");
  return transfer_ ? transfer_->response : none;
}

Http::Http() {
  const std::scoped_lock lock(clientMutex);
  if (client) throw std::logic_error("an HTTP client is already running");
  client = std::make_unique<HttpThread>();
}

Http::~Http() {
  const std::scoped_lock lock(clientMutex);
  client.reset();
}

HttpRequest Http::Start(std::shared_ptr<HttpTransfer> transfer) {
  const std::scoped_lock lock(clientMutex);
  if (client && !offline) {
    client->Add(transfer);
  } else {
    transfer->Fail(HttpFailure::Offline, "No network");
  }
  return HttpRequest(std::move(transfer));
}

HttpRequest Http::Send(HttpOptions options) { return Start(std::make_shared<HttpTransfer>(std::move(options))); }

HttpRequest Http::Send(Owner owner, HttpOptions options, Callback onDone) {
  // The action below holds the transfer that holds it. Finish empties the action and so breaks the
  // ring, which is why every transfer has to end there.
  const auto transfer = std::make_shared<HttpTransfer>(std::move(options));
  // Moved on rather than copied, so that what the callback holds is let go on the main thread.
  transfer->onFinished = [owner = std::move(owner), transfer, onDone = std::move(onDone)]() mutable {
    MainThread::Post(std::move(owner), [transfer, onDone = std::move(onDone)] { Call(onDone, transfer->response); });
  };
  return Start(transfer);
}

HttpResponse Http::Fetch(HttpOptions options, std::stop_token stop) {
  const HttpRequest request = Send(std::move(options));
  const std::stop_callback onStop(stop, [&] { request.Abort(); });
  request.transfer_->isDone.wait(false);
  return std::move(request.transfer_->response);
}

void Http::SetOffline(bool isOffline) {
  const std::scoped_lock lock(clientMutex);
  // Start reads this under the same lock, so a request is either queued before and cancelled here,
  // or refused.
  offline = isOffline;
  if (client && isOffline) client->CancelAll(HttpFailure::Offline);
}

bool Http::IsOffline() { return offline; }

std::string EscapeUrl(std::string_view text) {
  constexpr std::string_view kPlainMarks = "-._~";
  std::string escaped;
  for (const unsigned char c : text) {
    // The range check keeps isalnum from judging bytes by locale: "é" in UTF-8 becomes "%C3%A9". A
    // slash becomes "%2F", so a whole address must not be passed.
    const bool isPlain = (c < 0x80 && std::isalnum(c)) || kPlainMarks.find(c) != kPlainMarks.npos;
    escaped += isPlain ? std::string(1, c) : fmt::format("%{:02X}", c);
  }
  return escaped;
}

}  // namespace engine

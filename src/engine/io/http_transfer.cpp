/*
 * Drives all transfers through one curl multi handle on one thread. Add queues a transfer under
 * the mutex and wakes the thread; Run turns it into a Connection, lets curl work, and ends it
 * through Complete when curl is finished or through Watch when it was cancelled or took too long.
 * Either way HttpTransfer::Finish publishes the response. Other threads touch only the two lists
 * and a transfer's atomics, and leave the curl handles to Run, apart from the wake-up.
 */
#include "engine/io/http_transfer.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <list>

namespace engine {
namespace {

constexpr char kProtocols[] = "http,https";
constexpr long kMaxRedirects = 5;
/// The engine's clock may be virtual, so the watchdogs cannot be left to curl's timers and are looked at this often.
constexpr int kWatchMilliseconds = 15;
// With no connection there is nothing to watch, so the thread may sleep this long; Wake cuts the
// sleep short.
constexpr int kIdleMilliseconds = 60'000;

const char* Describe(HttpFailure failure) {
  switch (failure) {
    case HttpFailure::Offline: return "No network";
    case HttpFailure::TimedOut: return "Request timed out";
    case HttpFailure::Stalled: return "Request stalled";
    case HttpFailure::TooLarge: return "Answer too large";
    default: return "Request aborted";
  }
}

/// Why a transfer that curl ended with `code` failed, once the host had answered with `status` (0 for no answer).
HttpFailure Classify(CURLcode code, long status) {
  // The status tells the cases apart: a receive error after a 200 is BrokenOff, while the same
  // error with status 0 is Network, as no answer had begun.
  const bool isCutInTheBody = code == CURLE_PARTIAL_FILE || code == CURLE_RECV_ERROR || code == CURLE_HTTP2_STREAM;
  return status > 0 && isCutInTheBody ? HttpFailure::BrokenOff : HttpFailure::Network;
}

/// A transfer while curl works on it.
class Connection {
 public:
  // Curl keeps pointers to this object and to the request body, which it does not copy. So a
  // Connection must never move, and it holds the transfer for as long as the handle lives.
  Connection(CURLM* multi, std::shared_ptr<HttpTransfer> transfer)
      : multi_(multi), transfer_(std::move(transfer)), lastTick_(transfer_->startTime) {
    const HttpOptions& options = transfer_->options;
    Set(CURLOPT_URL, options.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, options.redirectsOnlyToHttps ? "https" : kProtocols);
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_NOSIGNAL, 1L);
    // Otherwise dropping a transfer waits for its name lookup, which can hang for many seconds.
    Set(CURLOPT_QUICK_EXIT, 1L);
    Set(CURLOPT_ACCEPT_ENCODING, "");
    Set(CURLOPT_WRITEFUNCTION, &Connection::Receive);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_PRIVATE, this);
    // No proxy can reach this device's own services.
    if (IsLoopbackUrl(options.url)) Set(CURLOPT_PROXY, "");

    // An empty POST comes here too, so that curl sends it as a POST with length 0. For another
    // method with a body, such as PUT, the custom request below replaces only the verb.
    if (options.method == "POST" || !options.body.empty()) {
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
      Set(CURLOPT_POSTFIELDS, options.body.data());
    }
    if (options.method == "HEAD") Set(CURLOPT_NOBODY, 1L);
    if (options.method != "POST") Set(CURLOPT_CUSTOMREQUEST, options.method.c_str());

    // Removes the header with which curl would ask leave before sending a larger body and then
    // wait for the server's reply.
    headers_ = curl_slist_append(headers_, "Expect:");
    for (const auto& [name, value] : options.headers) {
      std::string line = name + ": " + value;
      // A line end in a value would start a header of its own.
      std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
      headers_ = curl_slist_append(headers_, line.c_str());
    }
    // Curl uses this list without copying it, so it is freed only after the handle.
    Set(CURLOPT_HTTPHEADER, headers_);
    curl_multi_add_handle(multi_, easy_);
  }

  ~Connection() {
    // The handle has to leave the multi handle before it is cleaned up. A transfer still open
    // here, as when the thread stops, is failed so that nobody waits on it forever.
    curl_multi_remove_handle(multi_, easy_);
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
    if (!IsDone()) Fail(HttpFailure::Aborted);
  }
  Connection(const Connection&) = delete;

  bool IsDone() const { return transfer_->isDone; }

  /// Ends a transfer that was cancelled, has run out of time or has stalled.
  void Watch() {
    const HttpOptions& options = transfer_->options;
    const double now = Clock::RealTime();
    // Checked first, so that a given reason wins over a timeout that falls due in the same round.
    if (transfer_->cancelled != HttpFailure::None) return Fail(transfer_->cancelled);
    if (options.timeout > 0 && now - transfer_->startTime >= options.timeout) return Fail(HttpFailure::TimedOut);
    // With an interval of 3, a download that falls silent at 500 bytes after 1 second has them
    // noted at 3 and is ended at 6. Silence can thus last nearly two intervals. Only body bytes
    // count, so a slow connect can stall as well.
    if (options.stallInterval > 0 && now - lastTick_ >= options.stallInterval) {
      if (body_.size() == sizeAtLastTick_) return Fail(HttpFailure::Stalled);
      sizeAtLastTick_ = body_.size();
      lastTick_ = now;
    }
  }

  void Complete(CURLcode code) {
    // When Receive refuses a body, curl reports a mere write error; the stored reason turns that
    // into TooLarge.
    if (transfer_->cancelled != HttpFailure::None) return Fail(transfer_->cancelled);
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK) return transfer_->Fail(Classify(code, status), curl_easy_strerror(code));
    HttpResponse response{.status = static_cast<int>(status), .body = std::move(body_)};
    // A 404 is a whole answer: its failure stays None, and only the status and this text show that
    // it did not succeed.
    if (!response.IsSuccess()) response.error = fmt::format("HTTP {}", status);
    transfer_->Finish(std::move(response));
  }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(easy_, option, value);
  }

  void Fail(HttpFailure failure) { transfer_->Fail(failure, Describe(failure)); }

  // Curl passes 1 as the unnamed size, so the next parameter is the number of bytes.
  static std::size_t Receive(char* data, std::size_t, std::size_t size, void* context) {
    auto& self = *static_cast<Connection*>(context);
    HttpTransfer& transfer = *self.transfer_;
    curl_off_t length = 0;
    curl_easy_getinfo(self.easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // Curl gives -1 for an unknown length, which becomes 0 here.
    transfer.expected = std::max<curl_off_t>(length, 0);
    // The announced length counts as well as what has arrived: with a limit of 1000, an answer
    // that announces 5000 is refused at its first piece.
    if (std::max(self.body_.size() + size, transfer.expected.load()) > transfer.options.maxBodySize) {
      transfer.cancelled = HttpFailure::TooLarge;
      return CURL_WRITEFUNC_ERROR;
    }
    transfer.received = self.body_.append(data, size).size();
    return size;
  }

  CURLM* multi_;
  std::shared_ptr<HttpTransfer> transfer_;
  // Made before the constructor's body runs, which needs it from its first Set.
  CURL* easy_ = curl_easy_init();
  curl_slist* headers_ = nullptr;
  Bytes body_;
  double lastTick_;
  std::size_t sizeAtLastTick_ = 0;
};

// Connections stay in the list during this loop, since removing a handle from curl would
// invalidate its message.
void CompleteEnded(CURLM* multi) {
  int left = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
    Connection* connection = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &connection);
    if (message->msg == CURLMSG_DONE) connection->Complete(message->data.result);
  }
}

}  // namespace

// Asks curl's own parser, which is not fooled by "http://127.0.0.1@elsewhere".
bool IsLoopbackUrl(const std::string& url) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  char* part = nullptr;
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  if (curl_url_get(parsed.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK) return false;
  const std::string host = part;
  curl_free(part);
  // Only a full dotted address parses, so a name like "127.example.com" falls through to the
  // comparison below and is refused.
  if (in_addr address{}; inet_pton(AF_INET, host.c_str(), &address) == 1) return host.starts_with("127.");
  return host == "localhost" || host == "[::1]";
}

bool IsSecureUrl(const std::string& url) { return url.starts_with("https://") || IsLoopbackUrl(url); }

// The order matters: the response must be complete before isDone lets other threads read it. The
// action is taken out before it runs, which also frees what it holds. To be called once for each
// transfer.
void HttpTransfer::Finish(HttpResponse result) {
  response = std::move(result);
  isDone = true;
  isDone.notify_all();
  if (Action action = std::exchange(onFinished, {})) action();
  busy.reset();
}

HttpThread::HttpThread() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // Must exist before the thread starts, since Run uses it at once.
  multi_ = curl_multi_init();
  thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

HttpThread::~HttpThread() {
  // The stop comes before the wake-up, or the thread could go back to sleep without seeing it.
  // Joining ends the open connections, then the transfers never picked up are failed, and only
  // then may the multi handle go.
  thread_.request_stop();
  Wake();
  thread_.join();
  for (const auto& transfer : waiting_) transfer->Fail(HttpFailure::Aborted, Describe(HttpFailure::Aborted));
  curl_multi_cleanup(multi_);
}

void HttpThread::Add(std::shared_ptr<HttpTransfer> transfer) {
  const std::scoped_lock lock(mutex_);
  // Kept apart from the waiting list, so that CancelAll reaches a transfer both before and after
  // Run picks it up.
  unfinished_.push_back(transfer);
  waiting_.push_back(std::move(transfer));
  Wake();
}

void HttpThread::CancelAll(HttpFailure reason) {
  const std::scoped_lock lock(mutex_);
  // Only marks them; Watch or Complete ends them on the I/O thread.
  for (const auto& transfer : unfinished_) transfer->cancelled = reason;
  Wake();
}

void HttpThread::Wake() { curl_multi_wakeup(multi_); }

void HttpThread::Run(std::stop_token stop) {
  // A list, because its elements keep their addresses when others come and go.
  std::list<Connection> connections;
  while (!stop.stop_requested()) {
    {
      const std::scoped_lock lock(mutex_);
      for (auto& transfer : std::exchange(waiting_, {})) connections.emplace_back(multi_, std::move(transfer));
    }
    int running = 0;
    curl_multi_perform(multi_, &running);
    CompleteEnded(multi_);
    for (Connection& connection : connections) {
      if (!connection.IsDone()) connection.Watch();
    }
    // Done connections go before the next round, so curl cannot report a transfer that Watch has
    // already ended.
    connections.remove_if([](const Connection& connection) { return connection.IsDone(); });
    {
      const std::scoped_lock lock(mutex_);
      std::erase_if(unfinished_, [](const auto& transfer) { return transfer->isDone.load(); });
    }
    // A wake-up sent while the thread is busy makes this call return at once, so none is lost.
    curl_multi_poll(multi_, nullptr, 0, connections.empty() ? kIdleMilliseconds : kWatchMilliseconds, nullptr);
  }
}

}  // namespace engine

/*
 * Answers HTTP requests from a table of handlers and records each one. The server's threads go
 * through Ask, which finds and runs the handler, and Send, which turns its Answer into a whole,
 * held or cut-off response. One mutex guards the table, the record, the released count and the
 * stopping flag, and `changed` wakes held answers when either of the last two changes.
 */
#include "support/test_http_server.h"

#include <httplib.h>

namespace {

// A held answer occupies its thread while it waits, so this bounds how many can be held while
// others are still served.
constexpr int kThreads = 24;

}  // namespace

struct TestHttpServer::State : httplib::Server {
  State() {
    new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // One request per connection, so an idle kept-alive client does not occupy a thread.
    set_keep_alive_max_count(1);
    const auto respond = [this](const httplib::Request& request, httplib::Response& response) {
      Send(Ask({request.method, request.path, request.body, {request.headers.begin(), request.headers.end()}}),
           response);
    };
    Get(".*", respond).Post(".*", respond).Put(".*", respond).Delete(".*", respond);
    port = bind_to_any_port("127.0.0.1");
    ::listen(svr_sock_, SOMAXCONN);
    thread = std::thread([this] { listen_after_bind(); });
    while (!is_running()) std::this_thread::yield();
  }

  Answer Ask(const Request& request) {
    std::unique_lock lock(mutex);
    // Recorded before the lookup, so requests that end in 404 are in the record too.
    requests.push_back(request);
    const auto found = handlers.find(handlers.contains(request.path) ? request.path : "*");
    if (found == handlers.end()) return {.status = 404};
    // The handler is copied and the lock released before it runs, so it may itself call Serve,
    // Requests or Release without a deadlock, and a slow one does not block other requests.
    const TestHttpServer::Handler handler = found->second;
    lock.unlock();
    return handler(request);
  }

  void Send(const Answer& answer, httplib::Response& response) {
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    if (answer.breakAfter >= 0) {
      // With a body of 10 bytes and `breakAfter` 4, the first call sends 4 bytes and the next
      // finds sent == 4 and returns false. This case comes before `holdAfter`, which is then
      // ignored.
      const auto provide = [body = answer.body, end = static_cast<size_t>(answer.breakAfter)](size_t sent, size_t,
                                                                                              httplib::DataSink& sink) {
        // Returning false drops the connection with the rest of the announced length unsent.
        return sent < end && sink.write(body.data() + sent, std::min(body.size(), end) - sent);
      };
      return response.set_content_provider(answer.body.size(), "application/octet-stream", provide);
    }
    if (answer.holdAfter < 0) return response.set_content(answer.body, "application/octet-stream");

    // An empty body would leave nothing to hold back, so one space stands in for it.
    const std::string body = answer.body.empty() ? " " : answer.body;
    const auto provide = [this, body, hold = answer.holdAfter](size_t sent, size_t left, httplib::DataSink& sink) {
      std::unique_lock lock(mutex);
      // With `hold` 4 and 10 bytes, 4 go out and the wait begins at sent == 4; Release(3) makes
      // the sum 7 and lets 3 more go.
      changed.wait(lock, [&] { return isStopping || hold + released > sent; });
      if (isStopping) return false;
      const size_t size = std::min(left, hold + released - sent);
      // Unlocked before writing, as a client that reads slowly could block here and stall the
      // whole server.
      lock.unlock();
      return sink.write(body.data() + sent, size);
    };
    response.set_content_provider(body.size(), "application/octet-stream", provide);
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::map<std::string, TestHttpServer::Handler> handlers;
  std::vector<Request> requests;
  size_t released = 0;
  bool isStopping = false;
  int port = 0;
  std::thread thread;
};

TestHttpServer::TestHttpServer() : state_(std::make_unique<State>()) {}

TestHttpServer::~TestHttpServer() {
  {
    // Held answers must be told first: a thread still waiting for a Release would keep the join
    // below from returning.
    const std::scoped_lock lock(state_->mutex);
    state_->isStopping = true;
  }
  state_->changed.notify_all();
  state_->stop();
  state_->thread.join();
}

std::string TestHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(state_->port) + path;
}

void TestHttpServer::Serve(const std::string& path, Answer answer) {
  Handle(path, [answer = std::move(answer)](const Request&) { return answer; });
}

void TestHttpServer::Handle(const std::string& path, Handler handler) {
  const std::scoped_lock lock(state_->mutex);
  state_->handlers[path] = std::move(handler);
}

void TestHttpServer::Release(int bytes) {
  const std::scoped_lock lock(state_->mutex);
  // A running total shared by all answers, so one that starts later also profits from earlier
  // releases.
  state_->released += bytes;
  state_->changed.notify_all();
}

std::vector<TestHttpServer::Request> TestHttpServer::Requests() const {
  const std::scoped_lock lock(state_->mutex);
  return state_->requests;
}

int TestHttpServer::Count(const std::string& path) const {
  return static_cast<int>(std::ranges::count(Requests(), path, &Request::path));
}

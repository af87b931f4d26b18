#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// A real HTTP server on loopback, with scripted answers and a record of what it was asked. A path without an answer
/// gives 404. Answers may be changed while it runs.
class TestHttpServer {
 public:
  struct Request {
    std::string method, path, body;
    std::map<std::string, std::string> headers;
  };

  struct Answer {
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers;
    /// With 0 or more, only so many bytes of the body are sent until `Release`: 0 is a server that stalls.
    int holdAfter = -1;
    /// With 0 or more, the server sends so many bytes of the body and then closes the connection.
    int breakAfter = -1;
  };

  using Handler = std::function<Answer(const Request&)>;

  TestHttpServer();
  ~TestHttpServer();

  /// "http://127.0.0.1:PORT" followed by `path`.
  std::string Url(const std::string& path = "") const;

  /// Answers any method on `path`; "*" stands for every path that has no answer of its own.
  void Serve(const std::string& path, Answer answer);
  /// The handler runs on one of the server's threads.
  void Handle(const std::string& path, Handler handler);
  /// Lets every held answer, now and later, send `bytes` more; by default all the rest.
  void Release(int bytes = 1 << 30);

  std::vector<Request> Requests() const;
  int Count(const std::string& path) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

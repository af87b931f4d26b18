#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct Request {
  std::string path;
  /// What the groups of the route's pattern matched.
  std::vector<std::string> captures;
  std::string body;
  /// A header's value by its name in any case; empty when it is absent.
  std::function<std::string(const std::string&)> header;
};

struct Response {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  /// In place of `body`: a file's contents, one copy of which serves every answer that gives that file meanwhile.
  std::shared_ptr<const std::string_view> shared;

  /// An error record: {"error": {"code": ..., "message": ...}}. The code is the status unless one is given.
  static Response Error(int status, std::string_view message, int code = 0);
  static Response NotFound() { return Error(404, "Not found"); }
  /// The file's contents, or `NotFound`. Clients that take the same file at once share one copy of it, which lives as
  /// long as one of them is still taking it; a file that changed is read anew.
  static Response File(const std::filesystem::path& file, std::string contentType);
};

/// An HTTP server on threads of its own: one that reads and writes every connection without blocking, and a few that
/// run the handlers. Add the routes, `Listen`, then `Serve`. Handlers run on several threads at once; one that throws
/// gives status 500. A connection has 5 s from its accept to send its whole request, and each connection is answered
/// once and closed. When the server holds all the connections it can, a new one takes the place of the oldest that is
/// still sending its request from the address that holds the most. Ending the server cuts its connections, so it takes
/// no longer than a handler does.
class HttpServer {
 public:
  using Handler = std::function<Response(const Request&)>;

  static constexpr std::size_t kMaxBodySize = 1 << 20;

  HttpServer();
  ~HttpServer();

  /// `pattern` is a regular expression for the whole path. The first route that matches answers.
  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);

  /// Port 0 takes a free one. Gives the port, or 0 when it cannot be had; it may then be called again. Connections wait
  /// until `Serve`, so that what the routes need to know of the port can be set up in between.
  int Listen(const std::string& address, int port);
  /// Begins to take connections, once the routes are all added.
  void Serve();

 private:
  class Listener;
  std::unique_ptr<Listener> listener_;
};

}  // namespace server

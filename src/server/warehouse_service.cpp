#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "server/services.h"

namespace server {
namespace {

namespace fs = std::filesystem;

constexpr char kEndpoints[] = "/(action|ads|exception|funnel|iap|level|property|resource|retention|session)-log";
constexpr std::uintmax_t kMaxFileSize = 4 << 20;

/// A file of lines. When it is full it takes the place of the one older file that is kept, and starts again.
class CappedLog {
 public:
  explicit CappedLog(fs::path file) : file_(std::move(file)) {}

  void Append(const std::string& line) {
    const std::scoped_lock lock(mutex_);
    if (fs::exists(file_) && fs::file_size(file_) + line.size() >= kMaxFileSize) {
      fs::rename(file_, fs::path(file_) += ".old");
    }
    std::ofstream stream(file_, std::ios::app);
    if (!(stream << line << '\n' << std::flush)) throw std::runtime_error("cannot write " + file_.string());
  }

 private:
  const fs::path file_;
  std::mutex mutex_;
};

/// Null unless `body` is an envelope. One is flat, so whatever is nested is dropped unread: writing it out again could
/// overflow the stack.
nlohmann::ordered_json ReadEnvelope(const std::string& body) {
  const auto isShallow = [](int depth, auto /*event*/, const auto& /*value*/) { return depth <= 1; };
  const auto envelope = nlohmann::ordered_json::parse(body, isShallow, /*allow_exceptions=*/false);
  return envelope.contains("data") && envelope["data"].is_string() ? envelope : nullptr;
}

}  // namespace

void AddWarehouse(HttpServer& http, const Options& options) {
  const auto log = std::make_shared<CappedLog>(options.dataDir / "warehouse.jsonl");
  http.Post(kEndpoints, [log](const Request& request) -> Response {
    const nlohmann::ordered_json envelope = ReadEnvelope(request.body);
    if (envelope.is_null()) return Response::Error(400, "Not an envelope");
    log->Append(envelope.dump());
    return {.body = "{}"};
  });
}

}  // namespace server

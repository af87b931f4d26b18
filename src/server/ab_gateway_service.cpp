/*
 * Answers requests for A/B test settings from one JSON file, or with an empty set while there is
 * none.
 */
#include "server/services.h"

namespace server {
namespace {

constexpr char kPath[] = "/kapigateway/abtestingservice/rmconfigs/getRemoteConfigsByFilters";

}  // namespace

void AddAbGateway(HttpServer& http, const Options& options) {
  http.Post(kPath, [file = options.dataDir / "ab_testing.json"](const Request& request) -> Response {
    if (request.header("Game-Id").empty()) return Response::Error(400, "No Game-Id");
    // Looked up on each request, so a file added later needs no restart.
    if (!std::filesystem::exists(file)) return {.body = R"({"runningABTesting":"","configs":[]})"};
    return Response::File(file, "application/json");
  });
}

}  // namespace server

/*
 * Answers each location request with the same JSON, built once from the configured country.
 */
#include <fmt/core.h>

#include "server/services.h"

namespace server {

void AddGeolocation(HttpServer& http, const Options& options) {
  http.Get("/geolocation", [answer = fmt::format(R"({{"country":"{}"}})", options.country)](const Request&) {
    return Response{.body = answer};
  });
}

}  // namespace server

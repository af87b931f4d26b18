#include <fstream>
#include <nlohmann/json.hpp>

#include "server/services.h"

namespace server {

void AddRemoteConfig(HttpServer& http, const Options& options) {
  http.Get("/remote-config", [file = options.dataDir / "remote_config.json"](const Request&) -> Response {
    if (!std::filesystem::exists(file)) return {.body = "{}"};
    nlohmann::json values = nlohmann::json::parse(std::ifstream(file), nullptr, false);
    if (!values.is_object()) throw std::runtime_error(file.string() + " is not a JSON object");
    // On the wire every value is a text; in the file, numbers, switches and records may be written plainly.
    for (nlohmann::json& value : values) {
      if (!value.is_string()) value = value.dump();
    }
    return {.body = values.dump()};
  });
}

}  // namespace server

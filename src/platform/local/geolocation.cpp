// Geolocation from any web server: one address that answers {"country": "US"}.

#include "platform/geolocation.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/io/http.h"
#include "platform/settings.h"

namespace platform {
namespace {

using namespace engine;

constexpr double kStallTime = 10;
// This is 65,536 bytes, far more than the short answer expected.
constexpr std::size_t kMaxSize = 64 << 10;

class WebGeolocation final : public Geolocation, public Tracked {
  void LookUpCountry(std::function<void(const std::string&)> onFound) override {
    Http::Send(this,
               {.url = Settings::Current().hosts.geolocation, .stallInterval = kStallTime, .maxBodySize = kMaxSize},
               [onFound](const HttpResponse& response) {
                 // With exceptions off, a malformed body gives a discarded value instead of
                 // throwing. Looking up a key in that, or in anything else that is not an object,
                 // finds nothing.
                 const nlohmann::json ipInfo = nlohmann::json::parse(response.body, nullptr, false);
                 const auto country = ipInfo.find("country");
                 // An error status, a missing country or one that is not text ends here in
                 // silence, so callers must not wait for an answer.
                 if (response.IsSuccess() && country != ipInfo.end() && country->is_string()) onFound(*country);
               });
  }
};

}  // namespace

Geolocation& Geolocation::Instance() { return World::Current().State<WebGeolocation>(); }

}  // namespace platform

/*
 * Opens the port, fills in the options left empty and only then hands them to the functions in
 * `kServices`, which add the routes. The constructor's order matters: the data folder comes before
 * the port file inside it, the port before the public address, and the routes before `Serve`. A
 * port that cannot be had ends construction with an exception.
 */
#include "server/local_services.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "server/services.h"

namespace server {
namespace {

/// The files come last, because any other path of one part is a resource id.
constexpr void (*kServices[])(HttpServer&, const Options&) = {
    AddRemoteConfig, AddGeolocation, AddBackend, AddWarehouse, AddAbGateway, AddFiles,
};

// The first variable that names a country wins: "pl_PL.UTF-8" gives "PL", while "C.UTF-8" or an
// unset variable passes the turn to the next.
std::string CountryOfLocale() {
  const std::regex withCountry("[a-z]+_([A-Z]{2})\\b.*");
  for (const char* variable : {"LC_ALL", "LC_ADDRESS", "LANG"}) {
    const char* locale = std::getenv(variable);
    if (std::cmatch match; locale && std::regex_match(locale, match, withCountry)) return match[1];
  }
  return "US";
}

int ListenAsLastTime(HttpServer& http, const Options& options) {
  const std::filesystem::path file = options.dataDir / "port";
  // Stays 0 when the file is missing, which counts below as having no last port.
  unsigned short last = 0;
  std::ifstream(file) >> last;
  int port = last == 0 ? 0 : http.Listen(options.bind, last);
  if (port == 0) port = http.Listen(options.bind, 0);
  // Written only when no port was stored. If the stored 8123 is taken, this run uses another port,
  // but the file keeps 8123 for the next start.
  if (last == 0) std::ofstream(file) << port << '\n';
  return port;
}

bool IsEveryAddress(const std::string& bind) {
  in6_addr v6{};
  in_addr v4{};
  if (inet_pton(AF_INET, bind.c_str(), &v4) == 1) return v4.s_addr == htonl(INADDR_ANY);
  return inet_pton(AF_INET6, bind.c_str(), &v6) == 1 && IN6_IS_ADDR_UNSPECIFIED(&v6);
}

std::string NamedAddress(int port) {
  // The last byte is never offered to `gethostname`, so the text ends in a zero even if the name
  // fills the rest.
  std::array<char, HOST_NAME_MAX + 1> name{};
  if (gethostname(name.data(), name.size() - 1) != 0) return fmt::format("http://localhost:{}", port);
  return fmt::format("http://{}:{}", name.data(), port);
}

}  // namespace

LocalServices::LocalServices(Options options) : http_(std::make_unique<HttpServer>()) {
  std::filesystem::create_directories(options.dataDir);
  if (options.country.empty()) options.country = CountryOfLocale();

  const int port = options.port ? http_->Listen(options.bind, *options.port) : ListenAsLastTime(*http_, options);
  if (port == 0) {
    throw std::runtime_error(fmt::format("cannot listen on {} port {}", options.bind, options.port.value_or(0)));
  }
  const bool isIpv6 = options.bind.find(':') != std::string::npos;
  address_ = fmt::format("http://{}:{}", isIpv6 ? "[" + options.bind + "]" : options.bind, port);
  if (options.publicAddress.empty())
    options.publicAddress = IsEveryAddress(options.bind) ? NamedAddress(port) : address_;

  for (const auto add : kServices) add(*http_, options);
  http_->Serve();
}

// Defined here because the header only declares `HttpServer`, and `unique_ptr` needs the whole
// type to delete it.
LocalServices::~LocalServices() = default;

}  // namespace server

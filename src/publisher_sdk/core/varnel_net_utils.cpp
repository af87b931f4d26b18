#include "publisher_sdk/core/varnel_net_utils.h"

#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/unicode.h"
#include "publisher_sdk/core/varnel_thread_utils.h"

namespace publisher_sdk {
namespace {

constexpr std::chrono::seconds kDefaultTimeout{100};

constexpr std::pair<int, const char*> kStatusNames[] = {
    {304, "NotModified"},
    {400, "BadRequest"},
    {401, "Unauthorized"},
    {403, "Forbidden"},
    {404, "NotFound"},
    {405, "MethodNotAllowed"},
    {406, "NotAcceptable"},
    {408, "RequestTimeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {413, "RequestEntityTooLarge"},
    {415, "UnsupportedMediaType"},
    {422, "UnprocessableEntity"},
    {429, "TooManyRequests"},
    {500, "InternalServerError"},
    {501, "NotImplemented"},
    {502, "BadGateway"},
    {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"},
};

std::string StatusName(int status) {
  for (const auto& [code, name] : kStatusNames) {
    if (code == status) return name;
  }
  return std::to_string(status);
}

const char* WellKnownPage(const std::string& locale) {
  const std::string language = locale.substr(0, locale.find('_'));
  if (language == "fa") return "https://www.nic.ir/";
  if (language == "zh") return "https://www.cnnic.cn/";
  return "https://www.example.com/";
}

}  // namespace

StatusException::StatusException(int status, const std::string& body)
    : runtime_error(StatusName(status) + body), status(status) {}

std::string VarnelNetUtils::DoRequest(const std::string& requestType, const std::string& url, Headers headers,
                                      const std::string& jsonBody, TimeSpan timeout) {
  if (!engine::IsSecureUrl(url)) throw std::invalid_argument("Not an HTTPS address: " + url);
  if (timeout == TimeSpan::zero()) timeout = kDefaultTimeout;
  engine::HttpOptions options{.url = url,
                              .method = requestType,
                              .headers = std::move(headers),
                              .timeout = std::chrono::duration<double>(timeout).count(),
                              .redirectsOnlyToHttps = true};
  if (!engine::Trim(jsonBody).empty()) {
    options.body = jsonBody;
    options.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
  }
  engine::HttpResponse response = engine::Http::Fetch(std::move(options), VarnelThreadUtils::QuitToken());
  if (response.failure != engine::HttpFailure::None) throw NoAnswerException(response.error);
  if (!response.IsSuccess()) throw StatusException(response.status, response.body);
  return std::move(response.body);
}

void VarnelNetUtils::GetFile(const std::string& url, const std::filesystem::path& destination) {
  engine::WriteFile(destination, DoRequest("GET", url, kDefaultTimeout));
}

bool VarnelNetUtils::HasInternet(int timeoutMs, const OptionalText& url) {
  if (!url) return false;
  try {
    DoRequest("GET", WellKnownPage(engine::DeviceLocale()), Headers{{"Connection", "close"}},
              std::chrono::milliseconds(timeoutMs));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace publisher_sdk

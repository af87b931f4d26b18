#pragma once

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "publisher_sdk/core/types.h"

namespace publisher_sdk {

/// No answer came: a time-out, the quit, or the network.
struct NoAnswerException : std::runtime_error {
  using runtime_error::runtime_error;
};

/// The server answered with a status other than success. The message is the status's name and then the body.
struct StatusException : std::runtime_error {
  StatusException(int status, const std::string& body);

  int status;
};

/// Every request of the SDK. Each blocks until its answer or the quit, so none is for the main thread. An address must
/// be HTTPS, or on this device.
class VarnelNetUtils {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  /// Gives the answer's body, or throws. A blank `jsonBody` is not sent, and a `timeout` of zero means 100 s.
  static std::string DoRequest(const std::string& requestType, const std::string& url, Headers headers,
                               const std::string& jsonBody, TimeSpan timeout);

  static std::string DoRequest(const std::string& requestType, const std::string& url, Headers headers,
                               TimeSpan timeout) {
    return DoRequest(requestType, url, std::move(headers), "", timeout);
  }
  static std::string DoRequest(const std::string& requestType, const std::string& url, const std::string& jsonBody,
                               TimeSpan timeout) {
    return DoRequest(requestType, url, {}, jsonBody, timeout);
  }
  static std::string DoRequest(const std::string& requestType, const std::string& url, TimeSpan timeout) {
    return DoRequest(requestType, url, {}, "", timeout);
  }

  /// Nothing calls `GetFile` or `HasInternet` yet.
  static void GetFile(const std::string& url, const std::filesystem::path& destination);

  /// Whether a public page answers, one that can be reached where the device's language is spoken. `url` only has to be
  /// given; it is not the page asked.
  static bool HasInternet(int timeoutMs, const OptionalText& url);
};

}  // namespace publisher_sdk

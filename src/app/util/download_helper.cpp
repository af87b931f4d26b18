/*
 * Sends one request, waits for it as a routine, and hands the outcome to one of two actions.
 */
#include "app/util/download_helper.h"

#include "engine/io/http.h"

namespace pelmora {
namespace {

constexpr double kStallInterval = 3;

}  // namespace

Routine DownloadHelper::DownloadToCache(std::string url, std::function<void(const Bytes&)> onComplete, Action onFail,
                                        int timeout) {
  const HttpRequest request =
      Http::Send({.url = url, .timeout = static_cast<double>(timeout), .stallInterval = kStallInterval});
  const HttpResponse response = co_await request;
  if (response.IsSuccess()) {
    Call(onComplete, response.body);
  } else {
    // The caller learns only that it failed, not the status or reason.
    Call(onFail);
  }
}

}  // namespace pelmora

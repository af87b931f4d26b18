/*
 * Turns an envelope into the JSON that is stored and posted, and back again. `Send` reports a
 * failure by throwing, while `OnSendFail` and `IsLegal` hold the count that decides whether a
 * failed envelope is kept.
 */
#include "publisher_sdk/logs/data_wrapper.h"

#include "publisher_sdk/core/json_text.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/core/varnel_net_utils.h"
#include "publisher_sdk/logs/records.h"

namespace publisher_sdk {
namespace {

constexpr std::chrono::seconds kSendTimeout{5};
constexpr int kFailureLimit = 2;

}  // namespace

std::optional<DataWrapper> DataWrapper::Restore(const Json& stored) {
  const auto hasText = [&](const char* key) { return stored.contains(key) && stored[key].is_string(); };
  if (!hasText("data") || !hasText("URL")) return std::nullopt;
  return DataWrapper{.Data = stored["data"].get<std::string>(), .URL = stored["URL"].get<std::string>()};
}

// `Data` is JSON text already, so it goes in as a string and not as a nested object.
Json DataWrapper::ToJson() const { return {{"data", Data}, {"URL", URL}, {"FailCount", FailCount}}; }

void DataWrapper::Send() const {
  // Answers and failures are logged, and a server may quote the purchase token in them.
  const bool hidesAnswer = URL.ends_with(DwhInAppLog::kPath);
  try {
    const std::string answer = VarnelNetUtils::DoRequest("POST", URL, ToJsonText(ToJson()), kSendTimeout);
    VarnelLogUtils::Info("Message is sent to " + URL + ":" + (hidesAnswer ? kHidden : answer), kAnalyticsColor);
  } catch (const StatusException& failure) {
    // A new exception keeps the status for the caller's log but drops the server's text.
    if (hidesAnswer) throw StatusException(failure.status, kHidden);
    throw;
  }
}

void DataWrapper::OnSendFail() {
  Sent = true;
  ++FailCount;
}

bool DataWrapper::IsLegal() const {
  // Retention and session records stay whatever their count; others stay after one failure but not
  // after two. A restored envelope has no message, so both casts give null and the count alone
  // decides.
  return dynamic_cast<const DwhRetentionLog*>(message.get()) || dynamic_cast<const DwhSessionLog*>(message.get()) ||
         FailCount < kFailureLimit;
}

}  // namespace publisher_sdk

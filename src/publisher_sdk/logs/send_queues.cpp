/*
 * Carries envelopes to the server, with or without a second chance. `WaitingQueue::Flush` repeats
 * `BeginSend`, the post and `EndSend`, and the mutex is free during the post, so `Save` or `Load`
 * can run in the middle of one. `isCopyStored_` then tells `EndSend` whether the store or the
 * queue answers for that envelope. `NoWaitingQueue` tries each envelope once and forgets it.
 */
#include "publisher_sdk/logs/send_queues.h"

#include <fmt/core.h>

#include "publisher_sdk/core/json_text.h"
#include "publisher_sdk/core/varnel_data.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/core/varnel_net_utils.h"
#include "publisher_sdk/core/varnel_thread_utils.h"

namespace publisher_sdk {
namespace {

constexpr char kStoreKey[] = "Request_Queue";
constexpr int kMostFailuresInARow = 2;
constexpr std::chrono::milliseconds kPause{200};

/// Gives the failures in a row after this envelope: 0 when it arrived.
int SendCounting(const DataWrapper& envelope, int failures) {
  try {
    envelope.Send();
    return 0;
  } catch (const NoAnswerException&) {
    VarnelLogUtils::Warning(fmt::format("Sending message to server fail count {}", failures + 1), kAnalyticsColor);
  } catch (const std::exception& failure) {
    VarnelLogUtils::Error(failure, kAnalyticsColor);
  }
  return failures + 1;
}

}  // namespace

void WaitingQueue::Enqueue(DataWrapper envelope) { queue_.Enqueue(std::move(envelope)); }

void WaitingQueue::Flush() {
  if (const int count = queue_.Count(); count > 0) {
    VarnelLogUtils::Info(fmt::format("{} requests is waiting in the main execute queue", count), kAnalyticsColor);
  }
  int failures = 0;
  // The third failure in a row ends the pass, and one arrival sets the count back to 0. Envelopes
  // marked `Sent` only rotate to the tail, so the pass must also end once no others are left, or
  // it would circle for ever.
  while (failures <= kMostFailuresInARow && queue_.Any([](const DataWrapper& waiting) { return !waiting.Sent; })) {
    if (const std::optional<DataWrapper> envelope = BeginSend()) {
      failures = SendCounting(*envelope, failures);
      EndSend(failures == 0);
    }
    if (!VarnelThreadUtils::Sleep(kPause)) return;
  }
  if (failures > kMostFailuresInARow) VarnelLogUtils::Warning("The connection to server is unstable", kAnalyticsColor);
}

std::optional<DataWrapper> WaitingQueue::BeginSend() {
  const std::scoped_lock lock(mutex_);
  // Taking the envelope out and noting it in `onItsWay_` happen under one lock; otherwise a `Save`
  // in between would find it in neither place.
  std::optional<DataWrapper> oldest = queue_.Dequeue();
  if (oldest && oldest->Sent) {
    queue_.Enqueue(*std::move(oldest));
    return std::nullopt;
  }
  return onItsWay_ = oldest;
}

void WaitingQueue::EndSend(bool hasArrived) {
  const std::scoped_lock lock(mutex_);
  // Needs a `BeginSend` that returned an envelope, since `onItsWay_` is dereferenced without a
  // test.
  DataWrapper envelope = *std::exchange(onItsWay_, std::nullopt);
  const bool isStored = std::exchange(isCopyStored_, false);
  // Two outcomes need no work: a stored copy whose post failed stays for the next `Load`, and an
  // envelope that arrived without a copy is simply let go.
  if (isStored && hasArrived) {
    VarnelData& store = VarnelData::Instance();
    Json stored = store.GetOrDefault(kStoreKey, Json::array());
    // `Save` puts the copy first, so index 0 is the one that arrived.
    if (!stored.empty()) stored.erase(0);
    store.Save(kStoreKey, stored);
    // The stop has written the file with the copy in it, and no other stop need follow.
    store.SaveData();
  } else if (!isStored && !hasArrived) {
    // The failure is noted before `IsLegal` is asked, so the answer can take it into account. An
    // envelope that is no longer legal is dropped.
    envelope.OnSendFail();
    if (envelope.IsLegal()) queue_.Enqueue(std::move(envelope));
  }
}

void WaitingQueue::Save() {
  const std::scoped_lock lock(mutex_);
  Json stored = Json::array();
  isCopyStored_ = onItsWay_.has_value();
  // Has to go in ahead of the queue, because `EndSend` and `Load` both look for the copy at index
  // 0.
  if (onItsWay_) stored.push_back(onItsWay_->ToJson());
  for (const DataWrapper& envelope : queue_.DequeueAll()) stored.push_back(envelope.ToJson());
  VarnelData::Instance().Save(kStoreKey, stored);
  VarnelLogUtils::Info(fmt::format("Unsent requests Save success : {} requests", stored.size()), kAnalyticsColor);
}

void WaitingQueue::Load() {
  const std::scoped_lock lock(mutex_);
  VarnelData& store = VarnelData::Instance();
  // When the post is still running, its envelope is in memory already, so the stored copy is
  // skipped. Clearing the flag hands it back to `EndSend`, which queues it again on failure.
  const bool isFirstOnItsWay = std::exchange(isCopyStored_, false);
  if (const Json stored = store.GetOrDefault(kStoreKey, Json()); stored.is_array()) {
    std::vector<DataWrapper> envelopes;
    for (std::size_t i = isFirstOnItsWay ? 1 : 0; i < stored.size(); ++i) {
      if (auto envelope = DataWrapper::Restore(stored[i])) envelopes.push_back(*std::move(envelope));
    }
    VarnelLogUtils::Info(fmt::format("Unsent requests Load success : {} requests", envelopes.size()), kAnalyticsColor);
    queue_.EnqueueAll(std::move(envelopes));
  }
  // Deleted once the envelopes are queued again, under the same lock, so that a later `Load` does
  // not bring them back twice.
  store.Delete(kStoreKey);
}

void NoWaitingQueue::Flush() {
  while (const std::optional<DataWrapper> envelope = queue_.Dequeue()) {
    if (VarnelThreadUtils::QuitToken().stop_requested()) return;
    try {
      envelope->Send();
    } catch (const std::exception& failure) {
      // A failure costs only this envelope; the loop goes on with the next.
      VarnelLogUtils::Warning(failure.what(), kAnalyticsColor);
    }
  }
}

}  // namespace publisher_sdk

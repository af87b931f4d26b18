#pragma once

#include "publisher_sdk/core/limit_queue.h"
#include "publisher_sdk/logs/data_wrapper.h"

namespace publisher_sdk {

constexpr int kQueueLimit = 100;

/// Envelopes that are sent one at a time, and kept through failures, stops and restarts. Safe on any thread.
///
/// Each envelope is in exactly one place: the queue, on its way, or the store. One that is on its way when the game
/// stops is copied to the store, and the outcome of the post decides whether the copy stays. So a record may arrive
/// twice when its answer is lost, which its "apiId" shows, but is never dropped by a stop.
class WaitingQueue {
 public:
  void Enqueue(DataWrapper envelope);
  /// One sending pass, which ends when nothing sendable is left or the connection seems down. Not for the main thread,
  /// and never two at once.
  void Flush();
  /// Moves everything to the store, and back.
  void Save();
  void Load();

 private:
  /// Nothing when the oldest has failed before; that one goes to the tail.
  std::optional<DataWrapper> BeginSend();
  void EndSend(bool hasArrived);

  /// Makes the moves between the three places single steps.
  std::mutex mutex_;
  LimitQueue<DataWrapper> queue_{kQueueLimit};
  std::optional<DataWrapper> onItsWay_;
  /// The first stored envelope is a copy of `onItsWay_`.
  bool isCopyStored_ = false;
};

/// Envelopes that are sent once, and neither retried nor saved.
class NoWaitingQueue {
 public:
  void Enqueue(DataWrapper envelope) { queue_.Enqueue(std::move(envelope)); }
  void Flush();

 private:
  LimitQueue<DataWrapper> queue_{kQueueLimit};
};

}  // namespace publisher_sdk

#pragma once

#include <memory>

#include "publisher_sdk/core/types.h"

namespace publisher_sdk {

class DwhMessage;

/// The envelope in which a record is posted and, while it waits, stored.
struct DataWrapper {
  /// Empty for one that was restored.
  std::shared_ptr<const DwhMessage> message;
  /// The record's JSON text.
  std::string Data;
  std::string URL;
  int FailCount = 0;
  /// It has failed since it was made or restored, and is not tried again until it has been saved and restored.
  bool Sent = false;

  /// A stored envelope, with its failures forgotten; nothing for anything else.
  static std::optional<DataWrapper> Restore(const Json& stored);
  Json ToJson() const;

  /// Posts it and waits for the answer; throws when that fails. Not for the main thread.
  void Send() const;
  void OnSendFail();
  /// Whether it is still worth keeping after its failures.
  bool IsLegal() const;
};

}  // namespace publisher_sdk

#pragma once

#include <atomic>
#include <string>

#include "engine/core/jobs.h"

namespace platform {

/// Measures one round trip to a name server, starting when it is made. An echo request needs privileges that a game
/// does not have, so this times the answer to a TCP connection on the name service's port; a refusal is an answer too.
class Ping {
 public:
  static constexpr int kNoAnswer = -1;

  explicit Ping(std::string host);

  bool IsDone() const { return isDone_; }
  /// In milliseconds, once it is done.
  int Time() const { return time_; }

 private:
  std::atomic<int> time_ = kNoAnswer;
  std::atomic<bool> isDone_ = false;
  engine::Worker worker_;
};

}  // namespace platform

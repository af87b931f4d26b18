#pragma once

#include <algorithm>

namespace pelmora {

/// How long to wait before asking a failing host again: `first` seconds, doubled after each try up to `longest`, so
/// that a host that is down for long is not pressed while one that recovers soon is asked again soon.
class RetryPace {
 public:
  constexpr RetryPace(double first, double longest) : first_(first), longest_(longest), next_(first) {}

  /// The wait before the next try.
  double Next() {
    const double wait = next_;
    next_ = std::min(next_ * 2, longest_);
    return wait;
  }
  /// After a success.
  void Reset() { next_ = first_; }

 private:
  double first_, longest_, next_;
};

/// For what the player waits for, such as the first board: soon after the host recovers, it is there.
inline constexpr RetryPace kPlayerRetryPace{3, 10};

}  // namespace pelmora

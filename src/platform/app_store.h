#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

/// The store that the game came from: its page, and its sheet for a review without leaving the game. Main thread
/// only, and it answers there too, possibly at once.
class AppStore {
 public:
  static AppStore& Instance();
  virtual ~AppStore() = default;

  virtual void OpenPage(const std::string& link) = 0;

  /// Answers with the name of an error code, or with none when `LaunchReviewFlow` may follow.
  virtual void RequestReviewFlow(std::function<void(std::optional<std::string> error)> onDone) = 0;
  /// The game never learns whether the player wrote one.
  virtual void LaunchReviewFlow() = 0;
};

}  // namespace platform

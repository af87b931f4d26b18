#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/jobs.h"

namespace platform {

/// The login to the player's social network. A desktop has no account to offer, so it fails unless one is set.
class SocialLogin {
 public:
  /// Empty when the login failed.
  using AccessToken = std::optional<std::string>;

  static void SetAccount(AccessToken token) { account_ = std::move(token); }

  /// Answers in a later frame, unless `owner` is gone by then.
  static void LogInWithReadPermissions(engine::Owner owner, std::function<void(const AccessToken&)> onResult) {
    engine::MainThread::Post(std::move(owner), [onResult = std::move(onResult)] { onResult(account_); });
  }

 private:
  static inline AccessToken account_;
};

}  // namespace platform

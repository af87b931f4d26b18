#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

/// Asks the player about personalised ads, and keeps the choice for the ad services. It may answer on any thread.
class Consent {
 public:
  enum class Status { Unknown, NotRequired, Required, Obtained };

  /// The error's text; none when all went well.
  using Error = std::optional<std::string>;
  using Callback = std::function<void(Error)>;

  struct Request {
    bool isUnderAgeOfConsent = false;
  };

  static Consent& Instance();
  virtual ~Consent() = default;

  virtual void Update(Request request, Callback onDone) = 0;
  /// `Unknown` until an update has succeeded.
  virtual Status CurrentStatus() const = 0;
  virtual bool IsPrivacyOptionsRequired() const = 0;

  virtual void LoadForm(Callback onLoaded) = 0;
  virtual void ShowForm(Callback onDismissed) = 0;
  /// Lets the player change an earlier choice.
  virtual void ShowPrivacyOptionsForm(Callback onDismissed) = 0;
};

inline const char* ToString(Consent::Status status) {
  constexpr const char* kNames[] = {"Unknown", "NotRequired", "Required", "Obtained"};
  return kNames[static_cast<int>(status)];
}

}  // namespace platform

#pragma once

#include <functional>
#include <string>

namespace platform {

/// Messages that the studio sends to this device. The events may come on any thread.
class PushMessaging {
 public:
  struct Events {
    /// The address of this installation.
    std::function<void(const std::string& token)> tokenReceived;
    std::function<void(const std::string& message)> messageReceived;
  };

  static PushMessaging& Instance();
  virtual ~PushMessaging() = default;

  virtual void Subscribe(Events events) = 0;
};

}  // namespace platform

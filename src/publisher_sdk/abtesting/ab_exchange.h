#pragma once

// What the SDK and the A/B gateway say to each other.

#include <vector>

#include "publisher_sdk/core/json_text.h"

namespace publisher_sdk {

/// A value as text, the same in every language: a text as it is, "True", "1.5", and "" for null.
std::string InvariantText(const Json& value);

struct ConfigObject {
  std::string name;
  Json value;
};

struct ReceiveConfigObject : ConfigObject {
  /// Whether the value belongs to the running test.
  bool abTesting = false;
};

/// The gateway's answer.
struct ReceiveConfig {
  std::string runningABTesting;
  std::vector<ReceiveConfigObject> configs;

  /// Throws unless `answer` is an object. Items without a name are left out.
  static ReceiveConfig FromJson(const Json& answer);
  Json ToJson() const;
};

/// The question: this device as it is when the object is made, and the test that it is in.
class SendConfig {
 public:
  SendConfig(const std::string& runningABTesting, const std::vector<ConfigObject>& abTestingConfigs);

  /// Asks the gateway and waits for it, up to 100 s; throws when that fails.
  ReceiveConfig Connect() const;

 private:
  std::string body_;
};

}  // namespace publisher_sdk

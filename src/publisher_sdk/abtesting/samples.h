#pragma once

// Two components that show an app's developer how the SDK is used.

#include "engine/core/component.h"

namespace publisher_sdk {

/// Waits for the A/B exchange, and then logs the values of `RealConfig` once.
class VarnelAbConfig : public engine::Component {
 public:
  void Start() override { StartRoutine(LogWhenUpdated()); }

 private:
  static engine::Routine LogWhenUpdated();
};

/// Actions for four buttons, each of which logs one made-up record. Nothing in the game holds one or calls them.
class TestScript : public engine::Component {
 public:
  void LogResource();
  void LogInApp();
  void LogLevel();
  void LogAds();
};

}  // namespace publisher_sdk

#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "support/log_capture.h"

/// An empty world on a virtual clock that starts at 10:00 on 1 March 2026. An exception that the engine catches
/// fails the test unless it is announced in `expectedFailures`.
class WorldTest : public testing::Test {
 protected:
  WorldTest();
  ~WorldTest() override;

  /// Runs frames of 1/60 s, keeping to real time while a transfer or a job is under way.
  void Frames(int count = 1);
  void Wait(double seconds);
  /// False when `limit` seconds of game time pass first.
  [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, double limit = 30);

  LogCapture log;
  engine::World world;
  /// An active, screen-sized parent.
  engine::Ref<engine::Object> stage;
  int expectedFailures = 0;
};

/*
 * Gives each test a world with a fixed start time and random seed, and moves it on frame by frame.
 * Wait and WaitUntil both go through Frames, which lets the clock advance before the world steps.
 */
#include "support/world_test.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"

using namespace engine;

namespace {

constexpr int kFramesPerSecond = 60;

}  // namespace

WorldTest::WorldTest() : stage(world.Root().AddChild("Stage")) {
  Clock::UseVirtual(ToUtc(*ParseDateTime("2026-03-01T10:00:00")));
  Random::Seed(1);
  stage->Stretch();
}

WorldTest::~WorldTest() { EXPECT_EQ(FailureCount(), expectedFailures) << "exceptions caught by the engine"; }

void WorldTest::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    Clock::WaitUntilIdle(1.0 / kFramesPerSecond);
    world.Step(1.f / kFramesPerSecond);
  }
}

// Rounds to whole frames: 0.5 s is 30 frames, and less than 1/120 s is none.
void WorldTest::Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds * kFramesPerSecond))); }

bool WorldTest::WaitUntil(const std::function<bool()>& condition, double limit) {
  // The condition is tested before the first frame, so one that already holds costs no time.
  for (const double end = Clock::RealTime() + limit; !condition(); Frames()) {
    if (Clock::RealTime() >= end) return false;
  }
  return true;
}

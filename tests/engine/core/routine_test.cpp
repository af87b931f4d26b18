/*
 * Checks coroutines, timers, pool jobs and a worker thread against a virtual clock, so that waits
 * can be told to the exact frame. The routines write through pointers into the test's locals,
 * which must therefore outlive them. Each test starts its work, moves time on and then compares
 * what was written.
 */
#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/core/jobs.h"
#include "engine/core/timer.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using RoutineTest = WorldTest;
using Marks = std::vector<std::int64_t>;

Routine Inner(Marks* marks) {
  co_await Seconds(0.5f);
  marks->push_back(Clock::FrameCount());
}

Routine Outer(Marks* marks) {
  marks->push_back(Clock::FrameCount());
  co_await Seconds(0);
  marks->push_back(Clock::FrameCount());
  co_await Inner(marks);
  // Neither a condition that already holds nor the end of the frame costs a frame. Seconds(0) does
  // cost one, so the marks run 0, 1, then 31 after Inner's 30 frames, and 31 again.
  co_await Until([] { return true; });
  co_await EndOfFrame();
  marks->push_back(Clock::FrameCount());
}

TEST_F(RoutineTest, WaitsLastWholeFrames) {
  Marks marks;
  const TaskHandle routine = StartRoutine(stage, Outer(&marks));
  Wait(1);
  EXPECT_THAT(marks, ElementsAre(0, 1, 31, 31));
  EXPECT_FALSE(routine.IsRunning());
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndDestructionEndsTimers) {
  Marks marks;
  int ticks = 0;
  const Ref<Object> owner = stage->AddChild("owner");
  StartRoutine(owner, Inner(&marks));
  Timer::Every(owner, 0.25f, [&] { ++ticks; });
  // Even a moment of inactivity ends Inner for good, while the timer goes on to 1 / 0.25 = 4
  // ticks.
  owner->SetActive(false);
  owner->SetActive(true);
  Wait(1);
  owner->Destroy();
  Wait(1);
  EXPECT_THAT(marks, ElementsAre());
  EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, OnlyUnscaledWaitsEndWhileTimeStandsStill) {
  bool scaled = false, unscaled = false;
  Clock::SetTimeScale(0);
  Timer::After(stage, 0.1f, [&] { scaled = true; });
  Timer::After(
      stage, 0.1f, [&] { unscaled = true; }, Timing::Unscaled);
  Wait(1);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(unscaled);
}

Routine Compute(std::string* result) {
  Background join([word = std::string(40, 'a')] { return word + "!"; });
  *result = co_await join;
  Background fail([] { throw std::runtime_error("from the pool"); });
  co_await fail;
  // Not reached: awaiting the failed job rethrows its exception, so the joined word stays for the
  // test to compare.
  result->clear();
}

TEST_F(RoutineTest, BackgroundWorkHandsBackItsValueOrItsException) {
  std::string result;
  const TaskHandle routine = StartRoutine(stage, Compute(&result));
  expectedFailures = 1;
  ASSERT_TRUE(WaitUntil([&] { return !routine.IsRunning(); }));
  EXPECT_EQ(result, std::string(40, 'a') + "!");
  EXPECT_TRUE(log.Has("from the pool"));
}

TEST_F(RoutineTest, AWorkerSleepsOnTheVirtualClockAndWakesToStop) {
  std::atomic<int> rounds = 0;
  Worker worker([&](std::stop_token stop) {
    while (Clock::Sleep(300, stop)) ++rounds;
  });
  // Sleeps end at 300, 600 and 900; Stop cuts the fourth, which then adds no round.
  Wait(1000);
  worker.Stop();
  EXPECT_EQ(rounds, 3);
}

}  // namespace
}  // namespace engine

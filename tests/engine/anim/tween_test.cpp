/*
 * Runs tweens on an object in a test world and checks its values after set stretches of time.
 * Plain tweens, sequences, yoyos and jumps are covered, along with the rule that a killed tween,
 * or one whose target is gone, neither moves anything nor calls back.
 */
#include "engine/anim/tween.h"

#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "support/world_test.h"

namespace engine {
namespace {

class TweenTest : public WorldTest {
 protected:
  Ref<Object> box = stage->AddChild("box");
};

TEST_F(TweenTest, StartsFromTheValueItFindsAfterItsDelay) {
  int completions = 0;
  tween::PositionX(box, 100, 1).Eased(Ease::Linear).Delayed(0.5f).OnComplete(stage, [&] { ++completions; });
  Wait(0.25);
  box->position.x = 50;
  Wait(0.75);
  // The start is read when the delay ends, so the path is 50 to 100, and half a second in it is at
  // 75.
  EXPECT_NEAR(box->position.x, 75, 0.1);
  Wait(0.5);
  EXPECT_EQ(box->position.x, 100);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ASequenceRunsItsPartsInOrderAndAgainInEachLoop) {
  std::vector<std::int64_t> marks;
  const auto mark = [&] { marks.push_back(Clock::FrameCount()); };
  Sequence(box)
      .Append(tween::Scale(box, 2, 0.25f))
      .Join(tween::PositionX(box, 10, 0.5f))
      .AppendCallback(mark)
      .AppendInterval(0.25f)
      .Append(tween::Scale(box, 1, 0.25f))
      .Loops(2)
      .OnComplete(box, mark);
  Wait(0.6);
  EXPECT_EQ(box->scale.x, 2);
  Wait(2);
  // The joined 0.5 s tween outlasts the one it joins, so the callback waits for frame 30 at 60 a
  // second. A pass takes 60 frames, giving 90 for the second and 120 for the end.
  EXPECT_THAT(marks, testing::ElementsAre(30, 90, 120));
  EXPECT_EQ(box->scale.x, 1);
}

TEST_F(TweenTest, AYoyoComesBackAndAJumpArcs) {
  tween::Scale(box, 3, 0.5f).Loops(Tween::kForever, LoopKind::Yoyo);
  tween::Jump(box, {540, 0}, 100, 1, 1).Eased(Ease::Linear);
  Wait(0.5);
  EXPECT_NEAR(box->scale.x, 3, 0.01);
  // Halfway from 960 down to 0, plus the full height of the arc.
  EXPECT_NEAR(box->WorldPosition().y, 480 + 100, 0.1);
  Wait(10.5);
  EXPECT_NEAR(box->scale.x, 1, 0.01);
}

TEST_F(TweenTest, NothingRunsAfterAKillOrAfterTheTarget) {
  const auto fail = [] { FAIL(); };
  const Ref<Object> other = stage->AddChild("other");
  Sequence(box).Append(tween::PositionX(other, 100, 1).OnComplete(stage, fail)).OnComplete(stage, fail);
  tween::Scale(other, 2, 1).OnComplete(stage, fail);
  Wait(0.5);
  // The sequence belongs to box but its part moves other, so killing by box must stop that part
  // too.
  tween::Kill(box);
  const float stoppedAt = other->position.x;
  Wait(0.25);
  EXPECT_EQ(other->position.x, stoppedAt);
  other->Destroy();
  Wait(1);
}

}  // namespace
}  // namespace engine

#include "jigsaw/play/animator.h"

#include "engine/core/motion.h"
#include "support/world_test.h"

namespace pelmora {
namespace {

void Sway(Object& object, float seconds) { object.rotation = std::sin(seconds * 3) * 5; }
void Grow(Object& object, float seconds) { object.scale = Vec2(Clamp01(seconds / 0.5f)); }

class AnimatorTest : public WorldTest {};

TEST_F(AnimatorTest, AMotionForEverIsAmbientAndOneThatEndsIsLivelyUntilItsEnd) {
  stage->AddChild("sway")->Add<Animator>(Sway);
  Wait(2);
  EXPECT_TRUE(Motion::IsOnlyAmbient()) << "a sway that never ends is drawn at the rate of a loop";

  stage->AddChild("grow")->Add<Animator>(Grow, 0.5f);
  Frames();
  EXPECT_FALSE(Motion::IsOnlyAmbient()) << "a motion that ends is drawn at every frame";
  Wait(0.5);
  Frames(2);
  EXPECT_TRUE(Motion::IsOnlyAmbient()) << "once it has ended, only the sway goes on";
}

}  // namespace
}  // namespace pelmora

#include "jigsaw/play/animator.h"

#include "engine/core/motion.h"
#include "engine/ui/canvas.h"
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

TEST_F(AnimatorTest, AMotionForEverRestsBehindAPopupsSheetAndOneThatEndsGoesOn) {
  const Ref<Object> sway = stage->AddChild("sway"), grow = stage->AddChild("grow");
  sway->Add<Animator>(Sway);
  Wait(0.2);
  const Ref<Object> popup = stage->AddChild("popup");
  popup->Add<engine::Canvas>(engine::CanvasLayer::Popup);
  popup->Add<engine::Dimmer>();
  grow->Add<Animator>(Grow, 0.5f);
  const float swayed = sway->rotation;
  Wait(0.6);
  EXPECT_EQ(sway->rotation, swayed);
  EXPECT_EQ(grow->scale, Vec2(1));
  popup->SetActive(false);
  Wait(0.2);
  EXPECT_NE(sway->rotation, swayed);
}

}  // namespace
}  // namespace pelmora

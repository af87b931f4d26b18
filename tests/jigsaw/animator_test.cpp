/*
 * Checks how an Animator's motion is classed, which decides how often it is drawn: without a
 * length it is ambient, with one it is lively until it ends. One test asks Motion for the class,
 * the other counts the frames on which each object really changed.
 */
#include "jigsaw/play/animator.h"

#include "engine/core/motion.h"
#include "engine/ui/canvas.h"
#include "support/world_test.h"

namespace pelmora {
namespace {

void Sway(Object& object, float seconds) { object.rotation = std::sin(seconds * 3) * 5; }
// Reaches full scale at 0.5, the very length that both tests give it.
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

TEST_F(AnimatorTest, AMotionForEverGoesOnBehindAPopupsSheetAtALowerRateAndOneThatEndsAtEveryFrame) {
  const Ref<Object> sway = stage->AddChild("sway"), grow = stage->AddChild("grow");
  sway->Add<Animator>(Sway);
  Wait(0.2);
  const Ref<Object> popup = stage->AddChild("popup");
  popup->Add<engine::Canvas>(engine::CanvasLayer::Popup);
  popup->Add<engine::Dimmer>();
  grow->Add<Animator>(Grow, 0.5f);
  // As a window runs frames, drawing ambient motion every fourth.
  int sways = 0, grows = 0;
  for (int frame = 0; frame < 24; ++frame) {
    // Noted before the frame, so the comparisons below see only what this frame changed.
    const float swayed = sway->rotation, grown = grow->scale.x;
    Frames();
    // Each ambient step puts the next one off by four frames, so 24 frames hold 6 of them. The
    // covered sway moves on every other one, which makes 3.
    if (Motion::IsAmbientStep()) Motion::StepAmbientIn(4);
    sways += sway->rotation != swayed;
    grows += grow->scale.x != grown;
  }
  EXPECT_EQ(sways, 3) << "the sway behind the sheet goes on, every other ambient step";
  EXPECT_EQ(grows, 24);
  Wait(0.5);
  EXPECT_EQ(grow->scale, Vec2(1));
}

}  // namespace
}  // namespace pelmora

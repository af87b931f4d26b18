#include <nlohmann/json.hpp>

#include "engine/anim/skeleton_graphic.h"
#include "engine/anim/tween.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "support/world_test.h"

namespace engine {
namespace {

constexpr const char* kBreathing = R"({
  "size": [100, 100],
  "parts": [{"name": "chest", "pivot": [50, 50], "image": "chest"}],
  "animations": {
    "breathe": {"duration": 2, "keys": {"chest": {"scale": [1, 1.2, 1]}}},
    "wave": {"duration": 1, "keys": {"chest": {"rotate": [0, 30]}}}}})";

class DimmerTest : public WorldTest {
 protected:
  DimmerTest() {
    const auto resolve = [](const std::string&) { return Sprite::Of(Texture::Blank(20, 20)); };
    breather = stage->AddChild("breather")
                   ->Add<SkeletonGraphic>(Rig::Parse(nlohmann::json::parse(kBreathing), resolve), "breathe");
    tween::Scale(pulse, 2, 1).Loops(Tween::kForever, LoopKind::Yoyo);
    popup->Add<Canvas>(CanvasLayer::Popup);
    popup->AddChild("sheet")->Add<Dimmer>();
    tween::Rotate(rays, 360, 4).Loops(Tween::kForever);
    popup->SetActive(false);
  }

  /// What each moving thing shows now.
  struct Moment {
    float pulse, breath, rays;
    bool operator==(const Moment&) const = default;
  };
  Moment Now() { return {pulse->scale.x, static_cast<float>(breather->State().Current(0)->elapsed), rays->rotation}; }

  Ref<Object> pulse = stage->AddChild("pulse");
  Ref<SkeletonGraphic> breather;
  Ref<Object> popup = stage->AddChild("popup");
  Ref<Object> rays = popup->AddChild("rays");
};

TEST_F(DimmerTest, EndlessMotionBehindASheetRestsAndGoesOnFromThereOnceItGoes) {
  Wait(0.3);
  popup->SetActive(true);
  const Moment opened = Now();
  Wait(1.5);
  const Moment later = Now();
  EXPECT_EQ(later.pulse, opened.pulse) << "an endless tween behind the sheet rests";
  EXPECT_EQ(later.breath, opened.breath) << "an idle loop behind the sheet rests";
  EXPECT_NE(later.rays, opened.rays) << "the popup's own loop goes on";

  // Something that ends behind the sheet is waited on, and so goes on.
  const Ref<Object> falling = stage->AddChild("falling");
  bool hasLanded = false;
  tween::PositionY(falling, -500, 0.5f).OnComplete(falling, [&] { hasLanded = true; });
  breather->State().Set(0, "wave", false);
  Wait(1.2);
  EXPECT_TRUE(hasLanded);
  EXPECT_GT(breather->State().Current(0)->elapsed, 1) << "an animation that ends plays on behind the sheet";
  breather->State().Set(0, "breathe", true);
  Frames(20);
  const double resting = breather->State().Current(0)->elapsed;
  Wait(1);
  EXPECT_EQ(breather->State().Current(0)->elapsed, resting) << "back in its loop, it rests again";
  breather->State().Queue(0, "wave", false);
  Wait(2.5);
  EXPECT_FALSE(breather->State().Current(0)->loop) << "a loop with something queued behind it plays to its end";
  breather->State().Set(0, "breathe", true);
  Frames(20);

  popup->SetActive(false);
  Frames();
  const Moment closed = Now();
  EXPECT_NEAR(closed.pulse, later.pulse, 0.05f) << "the pulse goes on from where it rested";
  Wait(0.5);
  EXPECT_NE(Now().pulse, closed.pulse);
  EXPECT_GT(breather->State().Current(0)->elapsed, 20 / 60.);
}

TEST_F(DimmerTest, OnlyWhatIsDrawnBeforeTheSheetRests) {
  // A canvas in front of the popup's, as effects flying over it are.
  const Ref<Object> sparkle = stage->AddChild("sparkle");
  sparkle->Add<Canvas>(CanvasLayer::Effects);
  const Ref<Object> twinkle = sparkle->AddChild("twinkle");
  twinkle->Add<Canvas>(CanvasLayer::Popup, 5);
  tween::Scale(twinkle, 3, 1).Loops(Tween::kForever, LoopKind::Yoyo);
  tween::Rotate(sparkle, 90, 1).Loops(Tween::kForever);
  popup->SetActive(true);
  Wait(0.2);
  const float turned = sparkle->rotation;
  const float grown = twinkle->scale.x;
  Wait(0.3);
  EXPECT_NE(sparkle->rotation, turned) << "a later layer is in front of the sheet";
  EXPECT_NE(twinkle->scale.x, grown) << "a later order of the same layer is in front of it";
}

}  // namespace
}  // namespace engine

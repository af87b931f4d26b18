/*
 * Checks how often endless motion advances while a popup's sheet lies over it, compared with
 * motion that ends and motion in front of the sheet. The fixture sets up a pulse and a breathing
 * skeleton on the stage, and turning rays in a popup that starts inactive. Tests activate the
 * popup, run frames and count how often a value changed. Plain frames leave the ambient rate
 * alone; WindowFrames thins it out as a window would.
 */
#include <nlohmann/json.hpp>

#include "engine/anim/skeleton_graphic.h"
#include "engine/anim/tween.h"
#include "engine/core/motion.h"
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
    // Any image name gives the same blank picture, since just the motion matters here.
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
  /// Frames as a window runs them, which draws ambient motion every `every` frames, each followed by `after`.
  void WindowFrames(int count, const std::function<void()>& after, int every = 4) {
    for (int frame = 0; frame < count; ++frame) {
      Frames();
      // After an ambient step the next one is put off by `every` frames: with 4, at 60 frames a
      // second, there are 15 a second.
      if (Motion::IsAmbientStep()) Motion::StepAmbientIn(every);
      after();
    }
  }

  Moment Now() { return {pulse->scale.x, static_cast<float>(breather->State().Current(0)->elapsed), rays->rotation}; }

  // Members are initialised before the constructor's body runs, which is why it can already use
  // these. The popup has to come before the rays, its child.
  Ref<Object> pulse = stage->AddChild("pulse");
  Ref<SkeletonGraphic> breather;
  Ref<Object> popup = stage->AddChild("popup");
  Ref<Object> rays = popup->AddChild("rays");
};

TEST_F(DimmerTest, EndlessMotionBehindASheetGoesOnAtMostTenStepsASecond) {
  Wait(0.3);
  popup->SetActive(true);
  const Moment opened = Now();
  // Not a whole round of any loop, so one that runs cannot be back where it was. The pulse goes
  // from 0.3 to 1.8 seconds of its 2-second round, and its first value would recur at 1.7.
  Wait(1.5);
  const Moment later = Now();
  EXPECT_NE(later.pulse, opened.pulse) << "an endless tween behind the sheet goes on";
  EXPECT_NE(later.breath, opened.breath) << "an idle loop behind the sheet goes on";
  EXPECT_NE(later.rays, opened.rays) << "the popup's own loop goes on";

  // In a window, what is behind the sheet takes every other ambient step.
  std::vector<Moment> moments;
  // 120 frames hold 120 / 4 = 30 ambient steps, and every other one makes 15 behind the sheet.
  WindowFrames(120, [&] { moments.push_back(Now()); });
  const auto steps = [&](auto of) {
    // The comparison starts from the first moment itself, which therefore never counts: 120
    // moments give at most 119 changes.
    return std::ranges::count_if(moments, [&, last = of(moments.front())](const Moment& moment) mutable {
      return std::exchange(last, of(moment)) != of(moment);
    });
  };
  EXPECT_EQ(steps([](const Moment& moment) { return moment.rays; }), 119) << "the popup's tween, at every frame";
  EXPECT_NEAR(steps([](const Moment& moment) { return moment.pulse; }), 15, 1) << "7.5 steps a second behind the sheet";
  EXPECT_NEAR(steps([](const Moment& moment) { return moment.breath; }), 15, 1);
  // Wide motion, such as rain, which the window draws 7.5 times a second, keeps that rate behind the sheet.
  moments.clear();
  // Now there are just 120 / 8 = 15 ambient steps, and all of them have to count; halving them
  // again would leave about 7.
  WindowFrames(
      120, [&] { moments.push_back(Now()); }, 8);
  EXPECT_NEAR(steps([](const Moment& moment) { return moment.pulse; }), 15, 1);
  EXPECT_NEAR(steps([](const Moment& moment) { return moment.breath; }), 15, 1);
  popup->SetActive(false);
  const float shown = pulse->scale.x;
  Frames();
  EXPECT_NE(pulse->scale.x, shown) << "once the sheet goes, at every frame again";
}

TEST_F(DimmerTest, MotionThatEndsGoesOnBehindASheetAtEveryFrame) {
  popup->SetActive(true);
  const Ref<Object> falling = stage->AddChild("falling");
  bool hasLanded = false;
  // Lasts 30 frames, so the 20 counted below all fall within the movement.
  tween::PositionY(falling, -500, 0.5f).OnComplete(falling, [&] { hasLanded = true; });
  breather->State().Set(0, "wave", false);
  int moves = 0;
  float last = falling->position.y;
  WindowFrames(20, [&] { moves += std::exchange(last, falling->position.y) != last; });
  EXPECT_EQ(moves, 20);
  Wait(1);
  EXPECT_TRUE(hasLanded);
  // 20 frames and another second make about 1.33 seconds, more than the animation's duration of 1.
  EXPECT_GT(breather->State().Current(0)->elapsed, 1) << "an animation that ends plays on behind the sheet";
}

TEST_F(DimmerTest, OnlyWhatIsDrawnBeforeTheSheetTakesFewerSteps) {
  // A canvas in front of the popup's, as effects flying over it are.
  const Ref<Object> sparkle = stage->AddChild("sparkle");
  sparkle->Add<Canvas>(CanvasLayer::Effects);
  const Ref<Object> twinkle = sparkle->AddChild("twinkle");
  // Shares the popup's layer and differs by its order alone, whereas its parent differs by the
  // layer.
  twinkle->Add<Canvas>(CanvasLayer::Popup, 5);
  tween::Scale(twinkle, 3, 1).Loops(Tween::kForever, LoopKind::Yoyo);
  tween::Rotate(sparkle, 90, 1).Loops(Tween::kForever);
  popup->SetActive(true);
  int turns = 0, grows = 0;
  float turned = sparkle->rotation, grown = twinkle->scale.x;
  WindowFrames(40, [&] {
    turns += std::exchange(turned, sparkle->rotation) != turned;
    grows += std::exchange(grown, twinkle->scale.x) != grown;
  });
  EXPECT_EQ(turns, 40) << "a later layer is in front of the sheet";
  EXPECT_EQ(grows, 40) << "a later order of the same layer is in front of it";
}

}  // namespace
}  // namespace engine

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/anim/skeleton_graphic.h"
#include "engine/anim/tween.h"
#include "engine/core/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/kept_picture.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/window.h"
#include "support/world_test.h"

namespace engine {
namespace {

/// A picture with something in every pixel, so that a stale one shows.
Bitmap Stripes(int width, int height, std::uint8_t shade) {
  Bitmap bitmap = Bitmap::Blank(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = bitmap.At(x, y);
      pixel[0] = static_cast<std::uint8_t>(x * 7 + shade);
      pixel[1] = static_cast<std::uint8_t>(y * 5);
      pixel[2] = shade;
      pixel[3] = static_cast<std::uint8_t>(160 + (x + y) % 96);
    }
  }
  return bitmap;
}

class PartialRedrawTest : public WorldTest {
 protected:
  PartialRedrawTest() {
    Screen::Resize(window.Size());
    stage->Add<Image>(Sprite::Of(Texture::FromBitmap(Stripes(64, 64, 40))));
  }

  Ref<Object> Box(Vec2 at, Vec2 size, Ref<Object> parent = nullptr) {
    const Ref<Object> box = (parent ? parent : stage)->AddChild("box");
    box->Place(anchor::kCenter, at, size);
    return box;
  }

  /// A rig 300 wide and high at `at`, whose chest breathes for ever, an idle loop.
  Ref<SkeletonGraphic> Breather(Vec2 at) {
    constexpr const char* kBreathing = R"({
      "size": [300, 300],
      "parts": [{"name": "chest", "pivot": [150, 150], "image": "chest"}],
      "animations": {"breathe": {"duration": 2, "keys": {"chest": {"scale": [1, 1.3, 1]}}}}})";
    const auto resolve = [](const std::string&) { return Sprite::Of(Texture::FromBitmap(Stripes(16, 16, 60))); };
    return Box(at, {300, 300})->Add<SkeletonGraphic>(Rig::Parse(nlohmann::json::parse(kBreathing), resolve), "breathe");
  }

  void SlideTwoCards(bool isOverAKeptPage);

  /// A popup over the stage, with its dimmed sheet, to hold a panel.
  Ref<Object> DimmedPopup() {
    const Ref<Object> popup = stage->AddChild("popup");
    popup->Stretch();
    popup->Add<Canvas>(CanvasLayer::Popup);
    const Ref<Object> sheet = popup->AddChild("sheet");
    sheet->Stretch();
    sheet->Add<Shape>(Color{0, 0, 0, 0.5f});
    sheet->Add<Dimmer>();
    return popup;
  }

  /// Runs frames and checks each one drawn against the same state drawn whole. False at the first that differs.
  bool FramesMatch(
      int count, const std::function<void()>& change = [] {}) {
    drawn = partly = 0;
    for (int frame = 0; frame < count; ++frame) {
      change();
      Frames();
      if (!window.Show()) continue;
      ++drawn;
      if (window.LastRedrawn()) ++partly;
      const Bitmap shown = window.LastFrame(), whole = window.Capture();
      if (shown.width != whole.width || shown.height != whole.height) return false;
      for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
          if (std::memcmp(shown.At(x, y), whole.At(x, y), 3) != 0) {
            ADD_FAILURE() << "a stale pixel at " << x << ", " << y << " of frame " << frame;
            return false;
          }
        }
      }
    }
    return true;
  }

  Window window{{.size = {270, 480}, .isOffscreen = true}};
  /// Of the last `FramesMatch`: the frames drawn, and those drawn only in part.
  int drawn = 0, partly = 0;
};

TEST_F(PartialRedrawTest, APartlyRedrawnFrameEqualsAWholeOne) {
  const Ref<Object> pulse = Box({-300, 600}, {160, 160});
  pulse->Add<Shape>(Color{0.9f, 0.4f, 0.2f, 0.8f}, Shape::kRound);
  tween::Scale(pulse, 1.3f, 0.4f).Loops(Tween::kForever, LoopKind::Yoyo);
  ASSERT_TRUE(FramesMatch(30));
  EXPECT_EQ(drawn, 8) << "a loop that nobody waits on is drawn 15 times a second";
  EXPECT_EQ(partly, drawn - 1) << "after the first frame, the pulse redraws only its part";
  const Areas pulseArea = window.LastRedrawn();
  ASSERT_TRUE(pulseArea);
  for (const Rect& area : *pulseArea) EXPECT_LT(area.Size().x * area.Size().y, 270 * 480 / 8);

  // A piece that follows the finger, drawn at every frame.
  const Ref<Object> piece = Box({200, -500}, {180, 150});
  piece->Add<Image>(Sprite::Of(Texture::FromBitmap(Stripes(16, 16, 200))));
  Input::Press({500, 500});
  ASSERT_TRUE(FramesMatch(30, [&] {
    piece->position += Vec2(-13, 21);
    piece->rotation += 7;
    Input::Move(piece->position);
  }));
  EXPECT_EQ(partly, 30);
  Input::Release();

  // A dimmed popup grows over a background that goes on moving, and goes away again.
  const Ref<Object> popup = stage->AddChild("popup");
  popup->Stretch();
  popup->Add<Shape>(Color{0, 0, 0, 0.5f});
  const Ref<Object> panel = Box({0, 0}, {700, 500}, popup);
  panel->Add<Shape>(kWhite, 40);
  panel->scale = {0.2f, 0.2f};
  tween::Scale(panel, 1, 0.3f);
  ASSERT_TRUE(FramesMatch(25, [&] { piece->position += Vec2(9, -4); }));
  EXPECT_EQ(drawn, 25);
  EXPECT_EQ(partly, 24) << "only the veil's first frame is drawn whole";
  popup->SetActive(false);
  ASSERT_TRUE(FramesMatch(5, [&] { piece->position += Vec2(9, -4); }));

  // The offscreen buffer keeps its size, so the window shrinks within it.
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 240, 400);
  window.PumpEvents();
  ASSERT_EQ(window.Size(), Vec2(240, 400));
  ASSERT_TRUE(FramesMatch(10, [&] { piece->position += Vec2(-9, 4); }));
  EXPECT_EQ(drawn, 10);
  EXPECT_EQ(partly, 9) << "only the first frame after the resize is drawn whole";
}

TEST_F(PartialRedrawTest, AGlideThatEndsIsDrawnAtEveryFrameBesideALoop) {
  const Ref<Object> pulse = Box({-300, 600}, {160, 160});
  pulse->Add<Shape>(Color{0.9f, 0.4f, 0.2f, 0.8f}, Shape::kRound);
  tween::Scale(pulse, 1.3f, 0.4f).Loops(Tween::kForever, LoopKind::Yoyo);
  const Ref<PageScroller> pages = ScrollView::Build<PageScroller>(*Box({0, -200}, {800, 300}), Axis::Horizontal);
  for (const Color color : {Color{0.2f, 0.5f, 0.9f, 1}, Color{0.9f, 0.8f, 0.2f, 1}}) {
    pages->content->AddChild("page")->Add<Shape>(color, 30);
  }
  // Long enough for the loop alone to be drawn at its slower rate.
  ASSERT_TRUE(FramesMatch(120));
  ASSERT_LT(drawn, 40);

  pages->GoToPage(1);
  int glided = 0;
  ASSERT_TRUE(FramesMatch(40, [&] { glided += pages->Offset() != pages->ViewLength(); }));
  ASSERT_GT(glided, 10);
  EXPECT_GE(drawn, glided) << "every frame of the glide is drawn";
}

TEST_F(PartialRedrawTest, ALoopOverMuchOfTheWindowIsDrawnLessOftenThanASmallOne) {
  // Rain over most of the screen, its streaks falling.
  const Ref<Object> rain = Box({0, 0}, {900, 1100});
  rain->Add<Image>(Sprite::Of(Texture::FromBitmap(Stripes(8, 8, 120))));
  tween::PositionY(rain, -60, 0.5f).Loops(Tween::kForever);
  ASSERT_TRUE(FramesMatch(12));
  ASSERT_TRUE(FramesMatch(60));
  EXPECT_GE(drawn, 7) << "a loop over half of the window is drawn 7.5 times a second";
  EXPECT_LE(drawn, 8) << "a loop over half of the window is drawn 7.5 times a second";
  EXPECT_EQ(partly, drawn);
  // Over nearly all of it, it is drawn whole, and as seldom.
  rain->size = {1080, 1920};
  ASSERT_TRUE(FramesMatch(12));
  ASSERT_TRUE(FramesMatch(60));
  EXPECT_GE(drawn, 7);
  EXPECT_LE(drawn, 8);

  // Once it has passed, the small pulse alone keeps its 15 frames.
  rain->SetActive(false);
  const Ref<Object> pulse = Box({-300, 600}, {160, 160});
  pulse->Add<Shape>(Color{0.9f, 0.4f, 0.2f, 0.8f}, Shape::kRound);
  tween::Scale(pulse, 1.3f, 0.4f).Loops(Tween::kForever, LoopKind::Yoyo);
  // Two wide steps may still come: the one already due, which draws the rain away, and the one after it.
  ASSERT_TRUE(FramesMatch(20));
  ASSERT_TRUE(FramesMatch(60));
  EXPECT_EQ(drawn, 15);
}

TEST_F(PartialRedrawTest, AnIdleRigKeepsTheRateOfAmbientMotionBesideMotionThatEnds) {
  const Ref<SkeletonGraphic> breather = Breather({0, 400});
  ASSERT_TRUE(FramesMatch(12));

  // Words typing out, or a card sliding in: drawn at every frame, while the rig breathes on at its own rate.
  const Ref<Object> card = Box({-300, -500}, {300, 200});
  card->Add<Shape>(Color{0.3f, 0.7f, 0.4f, 1}, 30);
  tween::PositionX(card, 300, 1);
  int steps = 0;
  double last = breather->State().Current(0)->elapsed;
  ASSERT_TRUE(FramesMatch(40, [&] { steps += std::exchange(last, breather->State().Current(0)->elapsed) != last; }));
  EXPECT_EQ(drawn, 40) << "the slide is drawn at every frame";
  EXPECT_GE(steps, 9);
  EXPECT_LE(steps, 11) << "the rig breathes 15 times a second, not at every frame";
  EXPECT_EQ(partly, 40);

  // Grown over most of the window, as rain over a scene is, it is drawn 7.5 times a second beside the slide too.
  breather->Node().scale = Vec2(60);
  tween::PositionX(card, -300, 1);
  steps = 0;
  last = breather->State().Current(0)->elapsed;
  ASSERT_TRUE(FramesMatch(60, [&] { steps += std::exchange(last, breather->State().Current(0)->elapsed) != last; }));
  EXPECT_EQ(drawn, 60);
  EXPECT_GE(steps, 7);
  EXPECT_LE(steps, 8) << "7.5 steps a second, as wide motion takes alone";
}

/// Two cards on pages that slide, the first a little see-through and the second opaque, each drawn from a picture of
/// itself while it moves, checked at each frame against the same drawn whole. Over a page at rest, kept as a backdrop,
/// the frames copy it only where no opaque picture covers it.
void PartialRedrawTest::SlideTwoCards(bool isOverAKeptPage) {
  if (isOverAKeptPage) Box({0, 0}, {1080, 1920})->Add<Shape>(Color{0.2f, 0.3f, 0.6f, 0.5f});
  const Ref<PageScroller> pages = ScrollView::Build<PageScroller>(*Box({0, -200}, {800, 300}), Axis::Horizontal);
  const std::shared_ptr<Texture> painted = Texture::Blank(32, 32);
  painted->Paint(0, 0, Stripes(32, 32, 90));
  std::vector<Ref<KeptPicture>> pictures;
  std::vector<Ref<Shape>> cards;
  for (const Color color : {Color{0.2f, 0.5f, 0.9f, 0.9f}, Color{0.9f, 0.8f, 0.2f, 1}}) {
    const Ref<Object> page = pages->content->AddChild("page");
    pictures.push_back(page->Add<KeptPicture>());
    const Ref<Object> card = Box({0, 0}, {700, 260}, page);
    cards.push_back(card->Add<Shape>(color, 30));
    Box({-200, 0}, {200, 200}, card)->Add<Image>(Sprite::Of(painted));
  }
  // On the first card, something that goes on changing as it slides, in front of what stays.
  const Ref<Object> pulse = Box({250, 0}, {100, 100}, pages->content->Child(0));
  pulse->Add<Shape>(Color{0.9f, 0.4f, 0.2f, 0.8f}, Shape::kRound);
  tween::Scale(pulse, 1.3f, 0.4f).Loops(Tween::kForever, LoopKind::Yoyo);
  ASSERT_TRUE(FramesMatch(60));
  EXPECT_EQ(pictures[0]->HeldItems(), 0u) << "at rest, it is drawn as ever";
  EXPECT_EQ(window.KeptLayers() > 0, isOverAKeptPage);

  pages->GoToPage(1);
  const float perPixel = window.Size().x / Screen::Size().x;
  const auto pixel = [&] { return std::lround(pages->Offset() * perPixel); };
  int held[2] = {0, 0}, moved = 0, drawnMoving = 0, overKept = 0;
  for (int frame = 0; frame < 60; ++frame) {
    // What the pictures hold changes under them: its pixels, and one of its layers.
    if (frame == 20) painted->Paint(4, 4, Stripes(8, 8, 250));
    if (frame == 30) cards[1]->color = Color{0.3f, 0.8f, 0.5f, 1};
    const long from = pixel();
    Frames();
    const bool isDrawn = window.Show();
    if (pixel() != from) ++moved, drawnMoving += isDrawn;
    for (int page = 0; page < 2; ++page) held[page] += pictures[page]->HeldItems() > 0;
    overKept += window.KeptLayers() > 0;
    EXPECT_LT(pictures[0]->HeldItems(), 4u) << "the pulse is left out of the picture, at " << frame;
    const Bitmap shown = window.LastFrame();
    // The same, drawn whole without pictures, with the pages at the window pixel nearest to where they are while
    // they move.
    Vec2& place = pages->content->position;
    const Vec2 was = place;
    if (pictures[0]->IsMoving()) place.x = std::round(was.x * perPixel) / perPixel;
    for (const Ref<KeptPicture>& picture : pictures) picture->SetEnabled(false);
    const Bitmap whole = window.Capture();
    for (const Ref<KeptPicture>& picture : pictures) picture->SetEnabled(true);
    place = was;
    int worst = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i) {
      if (i % 4 != 3) worst = std::max(worst, std::abs(int{shown.pixels[i]} - int{whole.pixels[i]}));
    }
    ASSERT_LE(worst, 2) << "frame " << frame << " of the slide";
  }
  EXPECT_GT(held[0], 50) << "the pages slide as pictures";
  EXPECT_GT(held[1], 25) << "until the back of the second changes, which it then leaves out of its picture";
  EXPECT_EQ(drawnMoving, moved) << "every frame in which they reach another window pixel is drawn";
  EXPECT_GT(moved, 25);
  if (isOverAKeptPage) {
    EXPECT_GT(overKept, 50) << "the page behind stays kept while the cards slide over it";
  }
  ASSERT_EQ(pages->Offset(), pages->ViewLength());
  ASSERT_TRUE(FramesMatch(5));
  EXPECT_EQ(pictures[1]->HeldItems(), 0u) << "at rest again, it is drawn as ever";
}

TEST_F(PartialRedrawTest, ASlidingPageIsDrawnFromAKeptPictureAsItWouldBeAtWholePixels) { SlideTwoCards(false); }

TEST_F(PartialRedrawTest, ASlidingPageOverAKeptOneShowsThePageOnlyWhereItsPictureLetsItThrough) { SlideTwoCards(true); }

TEST_F(PartialRedrawTest, LayersThatStayAreKeptAndDroppedWhenOneOfThemChanges) {
  // A page of layers over each other, at rest under a popup whose picture turns.
  const std::shared_ptr<Texture> painted = Texture::Blank(32, 32);
  painted->Paint(0, 0, Stripes(32, 32, 90));
  for (const float shade : {0.2f, 0.5f}) Box({0, 0}, {1080, 1920})->Add<Shape>(Color{shade, 0.3f, 0.6f, 0.5f});
  const Ref<Object> card = Box({0, -300}, {900, 700});
  card->Add<Image>(Sprite::Of(painted));
  const Ref<Object> veil = stage->AddChild("veil");
  veil->Stretch();
  veil->Add<Shape>(Color{0, 0, 0, 0.5f});
  const Ref<Object> rays = Box({0, 300}, {500, 500});
  rays->Add<Shape>(Color{1, 0.8f, 0.3f, 0.7f}, 60);
  tween::Rotate(rays, 360, 2).Loops(Tween::kForever);
  ASSERT_TRUE(FramesMatch(40));
  EXPECT_GT(window.KeptLayers(), 0u) << "the page and the veil are drawn once";

  // Whatever changes at the back, the next frame shows it.
  ASSERT_TRUE(FramesMatch(12, [&] { card->position.x += 3; }));
  ASSERT_TRUE(FramesMatch(40));
  EXPECT_GT(window.KeptLayers(), 0u);
  painted->Paint(4, 4, Stripes(8, 8, 250));
  ASSERT_TRUE(FramesMatch(12));
  veil->Get<Shape>()->color.a = 0.7f;
  ASSERT_TRUE(FramesMatch(12));
  // Wider than the widest screen, the same layers stand between bars, which move as the window narrows.
  for (const int width : {260, 250}) {
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), width, 240);
    window.PumpEvents();
    ASSERT_TRUE(FramesMatch(40)) << width;
    EXPECT_GT(window.KeptLayers(), 0u);
  }
}

TEST_F(PartialRedrawTest, TheScreenBehindAPopupMovesOnAndIsRepaintedWhereItChanges) {
  // A page of layers with a pulse and a breathing rig of its own, under a popup whose picture turns.
  for (const float shade : {0.2f, 0.5f}) Box({0, 0}, {1080, 1920})->Add<Shape>(Color{shade, 0.3f, 0.6f, 0.5f});
  const Ref<Object> pulse = Box({-300, -600}, {200, 200});
  pulse->Add<Shape>(Color{0.9f, 0.4f, 0.2f, 0.8f}, Shape::kRound);
  tween::Scale(pulse, 1.3f, 0.4f).Loops(Tween::kForever, LoopKind::Yoyo);
  const Ref<SkeletonGraphic> breather = Breather({300, -600});
  const Ref<Object> popup = DimmedPopup();
  const Ref<Object> panel = Box({0, 300}, {800, 700}, popup);
  panel->Add<Shape>(Color{0.95f, 0.9f, 0.8f, 1}, 40);
  const Ref<Object> rays = Box({0, 300}, {400, 400}, popup);
  rays->Add<Shape>(Color{1, 0.8f, 0.3f, 0.7f}, 60);
  tween::Rotate(rays, 360, 2).Loops(Tween::kForever);
  ASSERT_TRUE(FramesMatch(40));

  // Each frame drawn in part shows the page as it moves on, though the page and the panel stay kept.
  std::vector<float> pulses;
  std::vector<double> breaths;
  ASSERT_TRUE(FramesMatch(120, [&] {
    pulses.push_back(pulse->scale.x);
    breaths.push_back(breather->State().Current(0)->elapsed);
  }));
  EXPECT_EQ(window.KeptLayers(), 7u) << "the page with its pulse and rig, the sheet and the panel are drawn once";
  EXPECT_EQ(partly, drawn);
  const auto steps = [](const auto& values) {
    return std::ranges::count_if(
        values, [&, last = values.front()](auto value) mutable { return std::exchange(last, value) != value; });
  };
  EXPECT_GE(steps(pulses), 14) << "the pulse behind the sheet goes on";
  EXPECT_GE(steps(breaths), 14) << "the rig behind the sheet breathes on";
  EXPECT_LE(steps(pulses), drawn / 2 + 1)
      << "the screen behind the sheet moves at half the rate of the popup's own loop";
  EXPECT_LE(steps(breaths), drawn / 2 + 1);

  // A frame drawn whole over what is kept, as when a veil comes over most of the window, shows the page as it is now,
  // though the kept picture has not yet been repainted where it moved.
  const Ref<Object> veil = Box({0, 0}, {1080, 1920}, popup);
  veil->Add<Shape>(Color{0.1f, 0.1f, 0.2f, 0.3f});
  ASSERT_TRUE(FramesMatch(1));
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(partly, 0) << "the veil's frame is drawn whole";
  veil->SetActive(false);
  ASSERT_TRUE(FramesMatch(30));
}

TEST_F(PartialRedrawTest, AStripThatSlidesBehindAPopupAsFewerLayersIsRepaintedIntoItsBackdrop) {
  // A page that covers the screen twice over, with a strip of cards on it, under a popup whose rays shine between its
  // panel and the present in front of them.
  for (const float shade : {0.2f, 0.5f}) Box({0, 0}, {1080, 1920})->Add<Shape>(Color{shade, 0.3f, 0.6f, 0.5f});
  const Ref<Object> strip = Box({0, -500}, {1000, 240});
  std::vector<Ref<Object>> cards;
  for (int i = 0; i < 8; ++i) {
    cards.push_back(Box({-450 + 130.f * static_cast<float>(i), 0}, {110, 200}, strip));
    cards.back()->Add<Shape>(Color{0.9f, 0.2f * static_cast<float>(i % 4), 0.3f, 1}, 20);
  }
  Box({0, 700}, {1000, 200})->Add<Shape>(Color{0.1f, 0.6f, 0.4f, 1}, 30);
  const Ref<Object> popup = DimmedPopup();
  Box({0, 300}, {800, 700}, popup)->Add<Shape>(Color{0.95f, 0.9f, 0.8f, 1}, 40);
  // The rays are a rig's idle loop, which keeps its own lower rate beside the slide.
  constexpr const char* kShining = R"({
    "size": [400, 400],
    "parts": [{"name": "rays", "pivot": [200, 200], "image": "rays"}],
    "animations": {"shine": {"duration": 2, "keys": {"rays": {"scale": [1, 1.3, 1]}}}}})";
  const auto resolve = [](const std::string&) { return Sprite::Of(Texture::FromBitmap(Stripes(16, 16, 220))); };
  Box({0, 300}, {400, 400}, popup)->Add<SkeletonGraphic>(Rig::Parse(nlohmann::json::parse(kShining), resolve), "shine");
  Box({0, 300}, {200, 200}, popup)->Add<Shape>(Color{0.8f, 0.2f, 0.4f, 1}, 20);
  ASSERT_TRUE(FramesMatch(40));
  const size_t kept = window.KeptLayers();
  ASSERT_GT(kept, 4u) << "the page, its strip and the popup's sheet and panel are drawn once";

  // The strip slides, and its cards go out of it one by one, at every phase of the rays' steps, as a carousel's
  // cards become single pictures of themselves while they slide.
  tween::PositionX(strip, -300, 1);
  const int wholeBefore = window.BackdropsDrawn();
  int frame = 0;
  size_t fewestKept = kept;
  ASSERT_TRUE(FramesMatch(45, [&] {
    fewestKept = std::min(fewestKept, window.KeptLayers());
    if (++frame % 7 == 0 && frame / 7 < static_cast<int>(cards.size())) cards[frame / 7]->SetActive(false);
  }));
  EXPECT_EQ(drawn, 45) << "the slide is drawn at every frame while it moves by whole pixels";
  EXPECT_EQ(partly, drawn);
  EXPECT_EQ(window.BackdropsDrawn(), wholeBefore) << "the backdrop is repainted where the strip changed, never whole";
  EXPECT_GE(fewestKept, 6u) << "it holds the page with what is left of the strip, the sheet and the panel throughout";
}

}  // namespace
}  // namespace engine

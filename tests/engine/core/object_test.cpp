/*
 * Exercises the object tree, component callbacks, cloning, layout, the screen and scene changes in
 * a test world. Recorder writes its callbacks to the shared events list, which shows the order in
 * which frames wake and destroy a tree. Callbacks, destruction and scene loads take effect as
 * frames run, so those tests step frames before they look at the results.
 */
#include <gmock/gmock.h>

#include "engine/core/scenes.h"
#include "engine/core/screen.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using ObjectTest = WorldTest;

// Global, so notes stay until a test clears them.
std::vector<std::string> events;

struct Recorder : Component {
  void Note(const char* what) { events.push_back(Node().name + " " + what); }
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};

TEST_F(ObjectTest, ATreeWakesTogetherAndDiesAtTheEndOfTheFrame) {
  const Ref<Object> parent = Object::Create("a");
  parent->Add<Recorder>();
  const Ref<Recorder> child = parent->AddChild("b")->Add<Recorder>();
  // Outside the stage nothing wakes, even though a frame passes.
  Frames();
  EXPECT_THAT(events, ElementsAre());

  parent->SetParent(stage);
  Frames(2);
  EXPECT_THAT(events, ElementsAre("a awake", "b awake", "a enable", "b enable", "a start", "b start"));

  events.clear();
  parent->Destroy();
  // Destroy waits for the end of the frame, so references hold until then. Afterwards they turn
  // false and using one throws.
  EXPECT_TRUE(child);
  Frames();
  EXPECT_THAT(events, ElementsAre("a disable", "b disable", "a destroy", "b destroy"));
  EXPECT_FALSE(child);
  EXPECT_THROW(child->Start(), std::logic_error);
}

struct Linked : Component {
  Ref<Object> outside;
  std::vector<Ref<Linked>> inside;
  Signal<> onPoke;
};

TEST_F(ObjectTest, ACloneRefersToItsOwnPartsAndHasNoListeners) {
  const Ref<Linked> original = stage->AddChild("a")->Add<Linked>();
  const Ref<Linked> part = original->Node().AddChild("b")->Add<Linked>();
  original->outside = stage;
  original->inside = {part, original};
  original->onPoke.Connect(stage, [] { FAIL(); });

  // References to parts within the copied tree must point at the copies, while the stage lies
  // outside it and stays shared.
  const Ref<Linked> copy = Instantiate(original, stage);
  copy->onPoke.Emit();
  EXPECT_EQ(copy->outside, stage);
  EXPECT_EQ(copy->inside[0], copy->Node().Child(0)->Get<Linked>());
  EXPECT_EQ(copy->inside[1], copy);
  EXPECT_EQ(original->inside[0], part);
}

TEST_F(ObjectTest, AFailingHandlerIsLoggedWithItsPathAndTheFrameGoesOn) {
  struct Failing : Component {
    void Start() override { throw std::runtime_error("boom"); }
  };
  stage->AddChild("bad")->Add<Failing>();
  stage->AddChild("good")->Add<Recorder>();
  expectedFailures = 1;
  Frames();
  EXPECT_TRUE(log.Has("Stage/bad (Failing): boom"));
  // The exception ends just the handler that threw it, so the sibling added later still starts.
  EXPECT_EQ(events.back(), "good start");
}

TEST_F(ObjectTest, RectanglesFollowTheirAnchorsAndKeepTheirPlaceWhenAsked) {
  const Ref<Object> panel = stage->AddChild("panel");
  panel->Stretch({.left = 100, .top = 200, .right = 0, .bottom = 20});
  const Ref<Object> badge = panel->AddChild("badge");
  badge->Place(anchor::kTopRight, {-50, -50}, {40, 20});
  // The panel spans x 100 to 1080 and y 20 to 1720 on the 1080 by 1920 stage. The badge is centred
  // 50 in from its top right, at (1030, 1670).
  EXPECT_EQ(badge->WorldRect(), (Rect{{1010, 1660}, {1050, 1680}}));

  const Ref<Object> zoomed = stage->AddChild("zoomed");
  zoomed->scale = {2, 2};
  badge->SetParent(zoomed, Object::Keep::World);
  EXPECT_EQ(badge->WorldRect(), (Rect{{1010, 1660}, {1050, 1680}}));
}

TEST_F(ObjectTest, TheScreenGrowsWithTheWindowAndIsLetterboxedBeyond) {
  // In each case a pixel covers 2 units. The height may grow to 2520 and the width to 1440: of
  // 2000 pixels, 1260 are used, and the other 740 leave 370 at each end.
  const struct {
    Vec2 window, screen;
    Rect viewport;
  } cases[] = {{{540, 960}, {1080, 1920}, {{0, 0}, {540, 960}}},
               {{540, 1200}, {1080, 2400}, {{0, 0}, {540, 1200}}},
               {{540, 2000}, {1080, 2520}, {{0, 370}, {540, 1630}}},
               {{1920, 960}, {1440, 1920}, {{600, 0}, {1320, 960}}}};
  for (const auto& [window, screen, viewport] : cases) {
    Screen::Resize(window);
    EXPECT_EQ(stage->Size(), screen);
    EXPECT_EQ(Screen::Viewport(), viewport);
  }
}

TEST_F(ObjectTest, ASceneChangeDestroysAllButTheSurvivors) {
  Ref<Object> passing, lasting;
  Scenes::Register("First", [&](Ref<Object> root) {
    passing = root->AddChild("passing");
    lasting = root->AddChild("lasting");
  });
  Scenes::Register("Second", [](Ref<Object>) {});
  Scenes::Load("First");
  Frames();
  Scenes::KeepAcrossScenes(*lasting);

  const auto load = Scenes::LoadAsync("Second");
  Frames();
  // Ready means that the new scene can take over; the old one lives until the next frame.
  EXPECT_EQ(load->progress, SceneLoad::kReady);
  EXPECT_TRUE(passing);
  Frames();
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(Scenes::CurrentName(), "Second");
  EXPECT_FALSE(passing);
  EXPECT_TRUE(lasting);
}

}  // namespace
}  // namespace engine

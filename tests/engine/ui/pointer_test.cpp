/*
 * Drives taps, drags, the wheel and typed keys through the static `Input` and checks how buttons,
 * lists, pagers, text fields, the scene fader and box triggers respond. Handlers append to one
 * shared string, so a single comparison checks which of them ran, in what order and how often.
 * Input is queued first and then frames are run, since the widgets' state is checked only after
 * those frames.
 */
#include "engine/core/scenes.h"
#include "engine/ui/box_trigger.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scene_fader.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "engine/ui/window.h"
#include "support/world_test.h"

namespace engine {
namespace {

constexpr Vec2 kMiddle{540, 960};

class PointerTest : public WorldTest {
 protected:
  Ref<Button> AddButton(const Ref<Object>& parent, const std::string& name) {
    const Ref<Object> object = parent->AddChild(name);
    object->Stretch();
    const Ref<Button> button = object->Add<Button>();
    button->onClick.Connect(object, [this, name] { clicks += name; });
    return button;
  }

  // Press and release both come before the first frame, so a whole tap has to survive within one
  // frame's input.
  void Tap(Vec2 at = kMiddle) {
    Input::Press(at);
    Input::Release();
    Frames(2);
  }

  // Moves `frames` + 1 times, from no offset to the full one, with a frame after each move. Fewer
  // frames for the same distance make a faster fling. `frames` must not be 0, as it divides.
  void Drag(Vec2 by, int frames) {
    Input::Press(kMiddle);
    for (int i = 0; i <= frames; ++i, Frames()) Input::Move(kMiddle + by * (static_cast<float>(i) / frames));
    Input::Release();
    Frames();
  }

  std::string clicks;
};

TEST_F(PointerTest, TheFrontmostCatcherGetsTheTap) {
  const Ref<Button> a = AddButton(stage, "a"), b = AddButton(stage, "b");
  Tap();
  a->Node().Add<Canvas>(CanvasLayer::Popup);
  Tap();
  a->interactable = false;
  Tap();
  a->Node().Add<CanvasGroup>()->blocksRaycasts = false;
  Tap();
  // The four taps give b, as the later sibling; a, once its canvas is in the popup layer; nothing,
  // as a still catches the tap while not interactable; and b again, once a lets raycasts through.
  EXPECT_EQ(clicks, "bab");
}

TEST_F(PointerTest, LosingFocusReleasesWithoutAClick) {
  AddButton(stage, "a");
  Input::Press(kMiddle);
  Frames();
  ReportFocus(false);
  Frames();
  EXPECT_TRUE(Input::WasReleased());
  // The release that arrives after focus is lost must not complete the click.
  Input::Release();
  Frames();
  EXPECT_EQ(clicks, "");
}

TEST_F(PointerTest, AFlungListCoastsSpringsBackAndReusesItsRows) {
  const Ref<Object> row = AddButton(stage, "row")->Node();
  row->SetActive(false);
  const auto list = ScrollView::Build<RecyclingList>(*stage, Axis::Vertical);
  int furthest = 0;
  list->Reload(5000, 200, row, stage, [&](Ref<Object> shown, int index) {
    furthest = std::max(furthest, index);
    // Rows are reused for other indices, so a handler left from an earlier one would add a second
    // number to the tap.
    shown->Get<Button>()->onClick.Clear();
    shown->Get<Button>()->onClick.Connect(shown, [&, index] { clicks += std::to_string(index); });
  });
  Drag({0, -400}, 10);
  EXPECT_LT(list->Offset(), 0);
  Wait(1);
  EXPECT_EQ(list->Offset(), 0);
  Tap();
  // At rest the middle, 960, falls in row 4, since 960 / 200 = 4.8.
  EXPECT_EQ(clicks, "4");

  Drag({0, 800}, 6);
  Wait(4);
  EXPECT_GT(furthest, 20);
  // A height of 1920 shows at most 11 rows of 200, counting those cut at both ends.
  EXPECT_LE(list->content->ChildCount(), 11);
  EXPECT_EQ(clicks, "4");

  const float before = list->Offset();
  Input::Wheel(1);
  Wait(3);
  EXPECT_NEAR(list->Offset(), before - 260, 20);
}

TEST_F(PointerTest, APagerRestsOnAPage) {
  const auto pager = ScrollView::Build<PageScroller>(*stage, Axis::Horizontal);
  for (int i = 0; i < 3; ++i) pager->content->AddChild("page");
  Frames();
  // A slow pull of 100 falls back to page 0, while the quick one of 400 below moves on by one
  // page.
  Drag({-100, 0}, 60);
  Wait(2);
  EXPECT_EQ(pager->Offset(), 0);
  Drag({-400, 0}, 5);
  Wait(2);
  EXPECT_EQ(pager->CurrentPage(), 1);
  EXPECT_EQ(pager->content->Child(1)->WorldRect(), stage->WorldRect());
}

TEST_F(PointerTest, ATextFieldCountsLettersNotBytes) {
  const Ref<TextField> field = stage->Add<TextField>();
  field->label = stage->Add<Text>();
  field->maxLength = 3;
  Input::Type("añ日本");
  Frames();
  // Three letters, though they take 1 + 2 + 3 = 6 bytes in UTF-8.
  EXPECT_EQ(field->Value(), "añ日");
  Input::Press(Key::Backspace);
  Input::Press(Key::Backspace);
  Frames(2);
  EXPECT_EQ(field->Value(), "a");
}

TEST_F(PointerTest, TheFaderTakesTapsAndHeedsOnlyTheFirstRequest) {
  AddButton(stage, "a");
  for (const char* name : {"A", "B"}) Scenes::Register(name, [](Ref<Object>) {});
  SceneFader::Fade("A", kBlack, 2);
  SceneFader::Fade("B", kBlack, 2);
  Tap();
  Wait(0.6);
  EXPECT_EQ(Scenes::CurrentName(), "A");
  EXPECT_EQ(clicks, "");
  SceneFader::Fade("B", kBlack, 2);
  Wait(1);
  EXPECT_EQ(Scenes::CurrentName(), "B");
  EXPECT_FALSE(SceneFader::IsFading());
}

TEST_F(PointerTest, TriggersReportEnteringAndLeaving) {
  const Ref<BoxTrigger> key = stage->AddChild("key")->Add<BoxTrigger>(),
                        lock = stage->AddChild("lock")->Add<BoxTrigger>();
  key->size = lock->size = {100, 100};
  key->onEnter.Connect(key, [&](BoxTrigger& other) { clicks += "+" + other.Node().name; });
  key->onExit.Connect(key, [&](BoxTrigger& other) { clicks += "-" + other.Node().name; });
  // Boxes 100 wide meet once their centres are less than 100 apart: 101 is clear, 99 enters, and 0
  // must not report entering again.
  for (const float x : {101.f, 99.f, 0.f}) {
    key->Node().position.x = x;
    Frames(2);
  }
  lock->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(clicks, "+lock-lock");
}

}  // namespace
}  // namespace engine

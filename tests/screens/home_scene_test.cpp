/*
 * Checks what the home scene shows and how it moves: its tabs, the read of the leaderboard, the
 * carousel, the popups over it, the layout at several window sizes and where its buttons lead. The
 * tests tap and wait in game time, then read active objects, positions or the meshes that the
 * presenter hands out for a frame. Much rests on timing: the carousel turns about every five
 * seconds, so the tests either count from a fresh load or wait for the page to change. After a
 * reload the scene's objects have to be fetched again through their instances.
 */
#include "screens/home/home_scene.h"

#include <gmock/gmock.h>

#include "engine/anim/skeleton_graphic.h"
#include "engine/core/screen.h"
#include "engine/render/damage.h"
#include "engine/ui/button.h"
#include "engine/ui/presenter.h"
#include "home_test.h"
#include "screens/home/daily_quest_ui.h"
#include "screens/home/home_controller.h"
#include "screens/home/ui_home_scene.h"

namespace pelmora {
namespace {

class HomeScreen : public HomeTest {
 protected:
  /// The panels on show, as their indices.
  static std::string OpenTabs() {
    // The digits of the open panels run together, so one comparison also shows that no second
    // panel is open: "1" passes where "12" would not.
    std::string open;
    for (int i = 0; i < HomeScene::kTabCount; ++i) {
      if (HomeController::Instance()->homeScene->objTab[i]->IsActive()) open += std::to_string(i);
    }
    return open;
  }
};

TEST_F(HomeScreen, OpensOnTheLevelsWithOneMarkerUnlessBackFromTheStory) {
  StartAtHome();
  // Loaded directly and not through Reopen, whose wait of one second would outlast the half second
  // in which taps are ignored.
  Scenes::Load(SceneName::HOME_SCENE);
  drive->Frames(2);
  EXPECT_EQ(OpenTabs(), "1");
  EXPECT_TRUE(Driver::Find("collection0")->Find("selectBtn")->IsActive());
  EXPECT_FALSE(Driver::Find("collection1")->Find("selectBtn")->IsActive());
  drive->Tap("settingBtn");
  EXPECT_FALSE(IsShown("SettingsBox")) << "the first half second takes no taps";

  // The flag serves for one opening: the scene opens on panel 0 and clears it.
  UseProfile::SetBackFromStoryToHome(true);
  Reopen();
  EXPECT_EQ(OpenTabs(), "0");
  EXPECT_FALSE(UseProfile::BackFromStoryToHome());
}

TEST_F(HomeScreen, TheLeaderboardIsReadUntilThatSucceeds) {
  StartAtHome();
  drive->Wait(2);
  drive->SetNetwork(false);
  Press("btnTab2");
  WaitFor("ConfirmBox");
  EXPECT_EQ(TextOf("titleText"), "Network Error");
  EXPECT_FALSE(IsShown("WaitingBox"));
  Press("yesBtn");
  EXPECT_EQ(OpenTabs(), "1");

  drive->SetNetwork(true);
  // Tap and not Press, which would wait 0.8 s and might miss the waiting box.
  drive->Tap("btnTab2");
  EXPECT_TRUE(IsShown("WaitingBox"));
  ASSERT_TRUE(drive->WaitUntil([] { return !IsShown("WaitingBox"); }));
  Press("btnTab1");
  // The network goes again after one successful read, so the tab can open without the error box
  // only if it does not need a second read.
  drive->SetNetwork(false);
  Press("btnTab2");
  EXPECT_FALSE(IsShown("ConfirmBox"));
  EXPECT_EQ(OpenTabs(), "2");
}

TEST_F(HomeScreen, TheCarouselRunsToItsEndAndBack) {
  StartAtHome();
  std::string marked;
  for (int step = 0; step < 6; ++step, drive->Wait(5)) {
    const auto& markers = UIHomeScene::instance->lstSteps;
    // The marker of the page on show has its first child switched off, so a look adds one digit;
    // two marked pages would lengthen the string.
    for (size_t i = 0; i < markers.size(); ++i) marked += markers[i]->Child(0)->IsActive() ? "" : std::to_string(i);
  }
  // The first look comes before any turn. After 0, 1, 2 the carousel goes back through 1 to 0
  // instead of jumping from 2 to 0.
  EXPECT_EQ(marked, "012101");
}

TEST_F(HomeScreen, OnlyANewPlayerIsToldThatEventsComeLater) {
  StartAtHome(2);
  drive->Wait(10);
  Press("jigsawEventButton");
  EXPECT_TRUE(IsShown("PopupBlockEvent"));
  drive->Down({100, 200});
  drive->Up();
  EXPECT_FALSE(IsShown("PopupBlockEvent"));

  // The change takes effect without a reload: the same button no longer opens the popup.
  UseProfile::SetLevelUnlock(3);
  Press("jigsawEventButton");
  EXPECT_FALSE(IsShown("PopupBlockEvent"));
  drive->Tap("comingSoonButton");
  EXPECT_EQ(Notice(), "Coming Soon!");
  const Rect notice = Driver::Find("textPlate")->WorldRect(), card = Driver::Find("jigsawEventButton")->WorldRect();
  EXPECT_TRUE(notice.min.x >= card.min.x && notice.max.x <= card.max.x) << "it hangs over the card's side";
}

TEST_F(HomeScreen, TheScreenBehindAPopupMovesOnUnderItsSheet) {
  // Where the frame changed over a second: its meshes as the window would draw them, then and now.
  const auto changedOverASecond = [&] {
    DrawList before, after;
    Presenter::Present(before);
    drive->Wait(1);
    Presenter::Present(after);
    // Where ChangedAreas gives no value, the whole screen counts as changed.
    return ChangedAreas(before, after, {}).value_or(std::vector<Rect>{{{0, 0}, Screen::Size()}});
  };
  StartAtHome();
  Press("dailyGiftButton");
  ASSERT_TRUE(IsShown("PopupDailyReward"));
  drive->Wait(1);
  const int page = UIHomeScene::instance->carousel->CurrentPage();
  ASSERT_EQ(page, 0) << "the carousel shows the gift's card, whose button shines";
  // The popup's panel, and the shine about its present, which turns past the panel's top.
  const Ref<Object> popup = Driver::Find("PopupDailyReward");
  const Rect panel = popup->Find("Panel")->WorldRect();
  const Rect ownArea = panel.Union(Rect::Around(popup->Find("Glow")->WorldRect().Center(), Vec2(panel.Size().x)));
  const Rect giftButton = UIHomeScene::instance->dailyGiftAnim->Node().WorldRect();
  const std::vector<Rect> underThePopup = changedOverASecond();
  // Checked after the measurement, because a turn in that second would change the frame by itself
  // and move the button away from the rectangle taken above.
  ASSERT_EQ(UIHomeScene::instance->carousel->CurrentPage(), page) << "a second between the carousel's turns";
  EXPECT_TRUE(std::ranges::any_of(underThePopup, [&](const Rect& area) { return ownArea.Overlaps(area); }))
      << "the present shines on";
  EXPECT_TRUE(std::ranges::any_of(underThePopup, [&](const Rect& area) {
    // The centre decides here, since an area of the popup's own shine may reach over the edge of
    // ownArea and touch the button.
    return !ownArea.Contains(area.Center()) && giftButton.Overlaps(area);
  })) << "the gift button behind the sheet shines on";
}

TEST_F(HomeScreen, TheCarouselTurnsUnderAPopupAsItDoesWithout) {
  // The page shown at steps a little longer than the carousel's timer, over 21 s from the screen's opening, with
  // `popup` open all the while when there is one.
  const auto pagesOver21s = [&](const std::string& opener, const std::string& popup) {
    Reopen();
    // The 0.8 s equal the wait inside Press, so the runs with and without a popup look at the
    // carousel at the same times.
    opener.empty() ? drive->Wait(0.8) : Press(opener);
    std::string pages;
    for (int step = 0; step < 4; ++step) {
      EXPECT_TRUE(popup.empty() || IsShown(popup)) << popup;
      // With Reopen's second and the 0.8 s, the looks fall at about 7.0, 12.2, 17.4 and 22.6 s
      // after the load, well between turns at about 5, 10, 15 and 20 s.
      drive->Wait(5.2);
      pages += std::to_string(UIHomeScene::instance->carousel->CurrentPage());
    }
    return pages;
  };
  StartAtHome();
  const std::string without = pagesOver21s("", "");
  // Pinned down first, so that the comparisons below cannot pass with a carousel that stands
  // still.
  EXPECT_EQ(without, "1210");
  EXPECT_EQ(pagesOver21s("settingBtn", "SettingsBox"), without);
  EXPECT_EQ(pagesOver21s("dailyGiftButton", "PopupDailyReward"), without);
}

TEST_F(HomeScreen, ATurnUnderAPopupSlidesThereAndNotOnceItCloses) {
  // Looked up at each use, because Reopen loads a new scene and a kept reference would belong to
  // the old one.
  const auto carousel = [] { return UIHomeScene::instance->carousel; };
  // Frames from the carousel's next turn until it is at rest on its new page.
  const auto slide = [&] {
    const int from = carousel()->CurrentPage();
    EXPECT_TRUE(drive->WaitUntil([&] { return carousel()->CurrentPage() != from; }, 6));
    int frames = 0;
    // CurrentPage changes when a turn begins, while Offset still travels to that page's place, and
    // the slide ends on exactly that value. The limit of 300 frames keeps a slide that does not
    // end from hanging the test.
    for (; carousel()->Offset() != carousel()->CurrentPage() * carousel()->ViewLength() && frames < 300; ++frames) {
      drive->Frames(1);
    }
    return frames;
  };
  StartAtHome();
  const int atHome = slide();
  Reopen();
  Press("dailyGiftButton");
  const int underThePopup = slide();
  // Without this, two turns that jump in no time would count as equal slides.
  EXPECT_GT(atHome, 30);
  EXPECT_EQ(underThePopup, atHome) << "the turn slides under the sheet as it does on the open page";
  ASSERT_TRUE(IsShown("PopupDailyReward"));
  const float turned = carousel()->Offset();
  Press("close");
  // With the wait in Press this makes 3.8 s, which ends before the timer's next turn, so any
  // movement would be a turn held back by the popup.
  drive->Wait(3);
  EXPECT_EQ(carousel()->Offset(), turned) << "a turn that fell due under the popup waits for no closing";
}

TEST_F(HomeScreen, ACardSlidesAsOnePictureOfWhatStaysOnIt) {
  // The meshes that a frame draws over the carousel, as the window draws one at every frame of a slide.
  const auto meshesOnTheCarousel = [] {
    DrawList list;
    Presenter::Present(list);
    const Rect view = UIHomeScene::instance->carousel->content->Parent()->WorldRect();
    // Only meshes wholly inside the carousel's view count; a background that reaches beyond it is
    // left out.
    return std::ranges::count_if(list.Items(), [&](const DrawList::Item& item) {
      return view.Contains(item.shown.min) && view.Contains(item.shown.max);
    });
  };
  StartAtHome();
  const PageScroller& carousel = *UIHomeScene::instance->carousel;
  const auto atRest = meshesOnTheCarousel();
  // This returns as the page number changes, with the slide still ahead, so the loop below sees
  // its frames from the start.
  ASSERT_TRUE(drive->WaitUntil([&] { return carousel.CurrentPage() == 1; }, 6));
  std::vector<long> sliding;
  for (; carousel.Offset() != carousel.ViewLength(); drive->Frames(1)) sliding.push_back(meshesOnTheCarousel());
  // Shows that the turn did slide, and keeps begin() + 2 below within the vector.
  ASSERT_GT(sliding.size(), 30u);
  // The limit of 12 means something only if the same cards take far more meshes at rest.
  EXPECT_GT(atRest, 40);
  // Past its first frame, each card is one picture, with the gift's idle animation drawn over it.
  EXPECT_LE(*std::max_element(sliding.begin() + 2, sliding.end()), 12) << "of " << atRest << " at rest";
  drive->Frames(1);
  EXPECT_GT(meshesOnTheCarousel(), 40) << "at rest, the cards are drawn as ever";
}

TEST_F(HomeScreen, TheCarouselKeepsInLineWithTheSwitchAndItsMarkersOffTheCards) {
  StartAtHome();
  ASSERT_TRUE(drive->WaitUntil([] { return UIHomeScene::instance->carousel->CurrentPage() == 1; }));
  const DailyQuestUI& quest = *HomeController::Instance()->_dailyQuestUI;
  for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{1080, 2400}, Vec2{1440, 1920}}) {
    Screen::Resize(screen);
    drive->Wait(0.6);
    // Measured on the card's page, which may be on its way.
    const Rect card = quest.Node().WorldRect(), page = quest.Node().Parent()->WorldRect();
    const Rect track = Driver::Find("Collections")->Find("Track")->WorldRect();
    // Card and page move together in a slide, so taking off the page's edge leaves the card's own
    // inset, to be compared with the switch's track.
    EXPECT_NEAR(card.min.x - page.min.x, track.min.x, 0.5f) << screen.x;
    EXPECT_NEAR(card.Size().x, track.Size().x, 0.5f) << screen.x;
    for (const Ref<Object>& marker : UIHomeScene::instance->lstSteps) {
      const Rect mark = marker->WorldRect();
      EXPECT_TRUE(mark.max.y < card.min.y && mark.min.y > track.max.y) << "a marker on an edge, at " << screen.x;
    }

    // The bar counts both kinds of picture together, so it runs over both counts, which reach the gift.
    const Rect bar = quest.fillProgressImage->Node().Parent()->WorldRect();
    const Rect main = quest.questProgressText->Node().Parent()->WorldRect();
    const Rect special = quest.txtPicEditorFinish->Node().Parent()->WorldRect();
    EXPECT_NEAR(bar.min.x, main.min.x, 0.5f) << screen.x;
    EXPECT_NEAR(bar.max.x, special.max.x, 0.5f) << screen.x;
    EXPECT_LT(quest.rewardButton->Node().WorldRect().min.x - special.max.x, 60) << "an empty middle, at " << screen.x;
  }
}

/// Every button in that tree, shown or not.
void CollectButtons(const Object& node, std::vector<Ref<Button>>& buttons) {
  // A node without a button gives null and is passed over, but its children are still searched.
  if (const Ref<Button> button = node.Get<Button>()) buttons.push_back(button);
  for (int i = 0; i < node.ChildCount(); ++i) CollectButtons(*node.Child(i), buttons);
}

TEST_F(HomeScreen, NoButtonOpensTheEventPicture) {
  StartAtHome(5);
  std::vector<Ref<Button>> buttons;
  CollectButtons(*Scenes::Root(), buttons);
  ASSERT_GT(buttons.size(), 10u);
  // The handler of the event picture is there, but the event is not open: no button may lead to it.
  std::vector<std::string> leading;
  for (const Ref<Button>& button : buttons) {
    // The list held no null when it was filled, so an empty reference means that an earlier
    // handler took the button away.
    if (!button) continue;
    // Set back before each click, so that a 54 found afterwards comes from this button and not
    // from one before it.
    UseProfile::SetCurrentLevel(5);
    // Emitting the event runs the handlers without a tap, which reaches buttons on closed panels
    // too.
    button->onClick.Emit();
    if (UseProfile::CurrentLevel() == 54) leading.push_back(button->Node().name);
  }
  EXPECT_THAT(leading, testing::IsEmpty());
}

}  // namespace
}  // namespace pelmora

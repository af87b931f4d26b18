#include "screens/home/home_scene.h"

#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "home_test.h"
#include "screens/home/home_controller.h"
#include "screens/home/ui_home_scene.h"

namespace pelmora {
namespace {

class HomeScreen : public HomeTest {
 protected:
  /// The panels on show, as their indices.
  static std::string OpenTabs() {
    std::string open;
    for (int i = 0; i < HomeScene::kTabCount; ++i) {
      if (HomeController::Instance()->homeScene->objTab[i]->IsActive()) open += std::to_string(i);
    }
    return open;
  }
};

TEST_F(HomeScreen, OpensOnTheLevelsWithOneMarkerUnlessBackFromTheStory) {
  StartAtHome();
  Scenes::Load(SceneName::HOME_SCENE);
  drive->Frames(2);
  EXPECT_EQ(OpenTabs(), "1");
  EXPECT_TRUE(Driver::Find("collection0")->Find("selectBtn")->IsActive());
  EXPECT_FALSE(Driver::Find("collection1")->Find("selectBtn")->IsActive());
  drive->Tap("settingBtn");
  EXPECT_FALSE(IsShown("SettingsBox")) << "the first half second takes no taps";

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
  drive->Tap("btnTab2");
  EXPECT_TRUE(IsShown("WaitingBox"));
  ASSERT_TRUE(drive->WaitUntil([] { return !IsShown("WaitingBox"); }));
  Press("btnTab1");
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
    for (size_t i = 0; i < markers.size(); ++i) marked += markers[i]->Child(0)->IsActive() ? "" : std::to_string(i);
  }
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

  UseProfile::SetLevelUnlock(3);
  Press("jigsawEventButton");
  EXPECT_FALSE(IsShown("PopupBlockEvent"));
  drive->Tap("comingSoonButton");
  EXPECT_EQ(Notice(), "Coming Soon!");
  const Rect notice = Driver::Find("textPlate")->WorldRect(), card = Driver::Find("jigsawEventButton")->WorldRect();
  EXPECT_TRUE(notice.min.x >= card.min.x && notice.max.x <= card.max.x) << "it hangs over the card's side";
}

/// Every button in that tree, shown or not.
void CollectButtons(const Object& node, std::vector<Ref<Button>>& buttons) {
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
    if (!button) continue;
    UseProfile::SetCurrentLevel(5);
    button->onClick.Emit();
    if (UseProfile::CurrentLevel() == 54) leading.push_back(button->Node().name);
  }
  EXPECT_THAT(leading, testing::IsEmpty());
}

}  // namespace
}  // namespace pelmora

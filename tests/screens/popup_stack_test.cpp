#include "app/game_controller.h"
#include "game_support/game_test.h"
#include "scenes/kit/dialog.h"
#include "screens/effects/money_effect_controller.h"
#include "screens/popups/box_controller.h"

namespace pelmora {
namespace {

class PlainBox : public BaseBox {};

class PopupStackTest : public GameTest {
 protected:
  PopupStackTest() {
    StartOnBoard();
    Templates::Register("Plain", [](Ref<Object> root) {
      const Ref<PlainBox> box = kit::Popup<PlainBox>(root, {.title = "Plain"});
      kit::CloseButton(box->mainPanel, "close")->onClick.Connect(box.Get(), &BaseBox::Close);
    });
  }

  static Ref<PlainBox> Open() { return Templates::Instantiate<PlainBox>("Plain"); }
  static Ref<MoneyEffectController> Effects() { return GameController::Instance()->moneyEffectController; }
};

TEST_F(PopupStackTest, BoxesAreLayeredInTheOrderTheyOpenedAndCloseFromTheTop) {
  const Ref<PlainBox> made = Open();
  made->Close();
  const Ref<PlainBox> first = Open(), second = Open();
  made->Show();
  made->Show();
  EXPECT_EQ(first->popupCanvas->sortingOrder, 20);
  EXPECT_EQ(second->popupCanvas->sortingOrder, 60);
  EXPECT_EQ(made->popupCanvas->sortingOrder, 100);

  int closings = 0;
  made->OnCloseBox = [&] { ++closings; };
  Clock::SetTimeScale(0);
  drive->Wait(0.6);
  for (const Ref<PlainBox>& box : {made, second, first}) {
    EXPECT_TRUE(box->Node().IsActive());
    drive->Tap("close");
    EXPECT_FALSE(box->Node().IsActive());
  }
  EXPECT_TRUE(BoxController::Instance()->IsEmptyStackBox());
  made->Show();
  made->Close();
  EXPECT_EQ(closings, 1);
}

TEST_F(PopupStackTest, ASceneChangeEmptiesTheStackAndReopensSavedBoxes) {
  Open();
  const Ref<PlainBox> saved = Open();
  Ref<PlainBox> reopened;
  saved->InitBoxSave(true, [&] { reopened = Open(); });
  saved->SaveBox();
  Scenes::Load(SceneName::GAME_PLAY);
  drive->Frames();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->popupCanvas->sortingOrder, 20);
}

TEST_F(PopupStackTest, NoticesStayOnTheScreenAndArePooled) {
  Clock::SetTimeScale(0);
  for (int round = 0; round < 2; ++round) {
    Effects()->SpawnEffectText_FlyUp({1060, 1900}, "No video at the moment!", kRed);
    Effects()->SpawnEffectText_FlyUp({1060, 1900}, "No video at the moment!", kRed);
    drive->Wait(1.6);
    const Rect plate = WaitFor("textPlate", 0)->WorldRect();
    EXPECT_EQ(plate.Intersection(Scenes::Root()->WorldRect()), plate);
    drive->Wait(0.2);
    EXPECT_FALSE(IsShown("MoneyEffect"));
  }
  EXPECT_EQ(Effects()->parentPool->ChildCount(), 3) << "the template and two effects";
}

TEST_F(PopupStackTest, EveryIconOfASprayArrives) {
  int all = 0, firstOnly = 0;
  Effects()->SpawnEffect_GoDestination({100, 100}, GiftType::Coin, 1, [&] { ++all; }, {900, 1800});
  Effects()->SpawnEffect_GoDestination2(
      {100, 100}, GiftType::Health, 1, [&] { ++firstOnly; }, {900, 1800}, false, {}, 4);
  drive->Wait(2);
  EXPECT_GE(all, 7);
  EXPECT_LE(all, 9);
  EXPECT_EQ(firstOnly, 1);
}

}  // namespace
}  // namespace pelmora

#include "app/config.h"
#include "engine/core/screen.h"
#include "home_test.h"
#include "platform/device.h"
#include "platform/haptics.h"
#include "platform/local/faults.h"
#include "screens/home/coin_effect_move.h"
#include "screens/home/coin_panel.h"
#include "screens/home/event_popups.h"
#include "screens/home/jigsaw_event_ui.h"
#include "screens/home/pelmora_event_data.h"
#include "screens/home/small_boxes.h"
#include "screens/popups/box_controller.h"
#include "screens/popups/confirm_box.h"
#include "screens/popups/connection_boxes.h"
#include "screens/popups/dialogue_rate.h"
#include "screens/popups/popup_reward_base.h"
#include "screens/popups/reward_daily_quest_box.h"
#include "screens/popups/waiting_box.h"

namespace pelmora {
namespace {

class Boxes : public HomeTest {
 protected:
  void SetUp() override { StartAtHome(); }
  void TearDown() override { EXPECT_TRUE(BoxController::Instance()->IsEmptyStackBox()); }

  void Settle() { drive->Wait(0.6); }

  static bool IsInside(const Rect& inner, const Rect& outer) { return outer.Intersection(inner) == inner; }
};

TEST_F(Boxes, AConfirmBoxRunsOnlyItsLatestMessagesAction) {
  std::string ran;
  ConfirmBox::Setup()->AddMessageYes("One", "first", [&] { ran += "old "; });
  ConfirmBox::Setup()->AddMessageYesNo(
      "Two", "second", [&] { ran += "yes "; },
      [&] { ConfirmBox::Setup()->AddMessageYes("Three", "third", [&] { ran += "again "; }); }, "", "Later");
  Settle();
  EXPECT_EQ(TextOf("textYes") + "/" + TextOf("textNo"), "Yes/Later");
  Press("noBtn");
  EXPECT_EQ(TextOf("messegerText"), "third");
  EXPECT_EQ(ConfirmBox::instance->mainPanel->scale, Vec2(1)) << "reopened while it was still shrinking";
  EXPECT_FALSE(IsShown("noBtn"));
  Press("yesBtn");
  EXPECT_EQ(ran, "again ");
}

TEST_F(Boxes, TheWaitingOverlayStaysUntilItsLastWaiterIsDone) {
  const Ref<WaitingBox> waiting = WaitingBox::Setup();
  waiting->ShowQueue();
  waiting->ShowQueue();
  waiting->HideQueue();
  waiting->HideWaiting();
  drive->Wait(60);
  Press("settingBtn");
  EXPECT_TRUE(IsShown("WaitingBox") && !IsShown("SettingsBox"));

  waiting->ForceHideWaiting();
  waiting->HideQueue();
  waiting->ShowQueue();
  waiting->HideQueue();
  EXPECT_FALSE(IsShown("WaitingBox")) << "a release too many must not be remembered";
}

TEST_F(Boxes, TheWaitingOverlayTimesOutUnlessHiddenFirst) {
  int timeOuts = 0;
  Clock::SetTimeScale(0);
  WaitingBox::Setup()->ShowWaiting(2, [&] { ++timeOuts; });
  drive->Frames(130);
  EXPECT_FALSE(IsShown("WaitingBox"));
  Clock::SetTimeScale(1);

  WaitingBox::Setup()->ShowWaiting(true, "Connecting", true, false);
  WaitingBox::instance->SetCancelButton([] { WaitingBox::instance->HideWaiting(); });
  drive->Wait(39);
  EXPECT_TRUE(
      IsInside(Driver::Find("cancelButton")->WorldRect(), WaitingBox::instance->main->Find("Panel")->WorldRect()));
  Press("cancelButton");
  EXPECT_FALSE(IsShown("WaitingBox"));
  drive->Wait(5);
  EXPECT_EQ(timeOuts, 1);
}

TEST_F(Boxes, TheConnectionBoxClosesWithThePanelWhateverItsActionDoes) {
  Press("Level 1");
  FailConnectionBox::Setup([] { throw std::runtime_error("no"); })->Show();
  Settle();
  Press("closePopupFailConnect");
  EXPECT_FALSE(IsShown("FailConnectionBox") || IsShown("SelectLevelBox"));
}

TEST_F(Boxes, TheNoInternetBoxSparesNewPlayers) {
  UseProfile::SetLevelUnlock(3);
  NoInternetBox::Setup()->Show();
  EXPECT_FALSE(IsShown("NoInternetBox"));
  UseProfile::SetLevelUnlock(4);
  NoInternetBox::Setup()->Show();
  Settle();
  Press("okButton");
}

TEST_F(Boxes, TheSwitchesShowAndChangeTheSettings) {
  UseProfile::SetOnMusic(false);
  Press("settingBtn");
  const auto knobSide = [](const char* name) { return Driver::Find(name)->Find("toggleIconRect")->position.x; };
  EXPECT_LT(knobSide("musicBtn"), 0);
  EXPECT_GT(knobSide("soundBtn"), 0);
  Press("musicBtn");
  Press("soundBtn");
  EXPECT_TRUE(UseProfile::OnMusic() && !UseProfile::OnSound());
  EXPECT_GT(knobSide("musicBtn"), 0);

  const int pulses = platform::Haptics::PlayedCount();
  Press("vibrationBtn");
  EXPECT_EQ(platform::Haptics::PlayedCount(), pulses);
  Press("vibrationBtn");
  EXPECT_EQ(platform::Haptics::PlayedCount(), pulses + 1);
  EXPECT_EQ(platform::Haptics::LastPlayed(), platform::Haptic::Warning);

  drive->SetNetwork(false);
  drive->Tap("btnPrivacy");
  EXPECT_EQ(Notice(), "NO INTERNET, PLEASE TRY AGAIN!");
  Press("homeBtn");
}

TEST_F(Boxes, OnlyFiveStarsLeadToTheStoreAndEndTheAsking) {
  DialogueRate::Setup();
  Settle();
  Press("btnConfirm");
  Press("lstBtnStar2");
  drive->Tap("btnConfirm");
  EXPECT_EQ(Notice(), "Thank you for the review!");
  EXPECT_TRUE(UseProfile::CanShowRate() && platform::Device::OpenedUrls().empty());

  DialogueRate::Setup();
  Settle();
  Press("lstBtnStar4");
  Press("btnConfirm");
  EXPECT_FALSE(UseProfile::CanShowRate());
  EXPECT_EQ(platform::Device::OpenedUrls(), std::vector<std::string>{Config::OPEN_LINK_RATE});

  bool hasFailed = false;
  platform::Faults::Current().review = true;
  DialogueRate::instance->reviewInAppController->ShowReview([&] { hasFailed = true; });
  Settle();
  EXPECT_TRUE(hasFailed);
}

TEST_F(Boxes, RewardsAreClaimedOnceHoweverTheBoxCloses) {
  int claims = 0;
  const auto show = [&](int count) {
    const std::vector<GiftRewardShow> rewards(count, {.type = GiftType::Hint, .amount = 25});
    const Ref<PopupRewardBase> box = PopupRewardBase::Setup()->Show(rewards, [&] { ++claims; });
    Settle();
    return box;
  };
  const Ref<PopupRewardBase> box = show(10);
  const Ref<GridLayout> grid = box->contentPool->Get<GridLayout>();
  EXPECT_EQ(grid->cellSize, Vec2(240));
  // Four, four and two: the short row lies in the middle, as the full ones do.
  const Rect lastTwo = box->contentPool->Child(8)->WorldRect().Union(box->contentPool->Child(9)->WorldRect());
  EXPECT_NEAR(lastTwo.Center().x, box->mainPanel->WorldRect().Center().x, 0.5f);
  Press("claimBtn");
  box->Claim();
  EXPECT_EQ(claims, 1);

  show(1);
  EXPECT_NE(grid->cellSize, Vec2(240));
  EXPECT_EQ(box->contentPool->ChildCount(), 10) << "cells are reused";
  box->contentPool->GetInChildren<RewardElement>()->MakeX2();
  EXPECT_EQ(TextOf("valueTxt"), "27");
  Settle();
  EXPECT_EQ(TextOf("valueTxt"), "50");
  box->Close();
  EXPECT_EQ(claims, 2);
}

TEST_F(Boxes, ACrowdedRewardGridKeepsClearOfThePanelsLine) {
  constexpr float kLeastClearance = 16;
  const std::vector<GiftRewardShow> rewards(10, {.type = GiftType::Hint, .amount = 25});
  const Ref<PopupRewardBase> box = PopupRewardBase::Setup()->Show(rewards, [] {});
  for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{1440, 1920}}) {
    Screen::Resize(screen);
    Settle();
    const Rect line = box->mainPanel->Find("Line")->WorldRect();
    for (const Ref<Object>& cell : box->contentPool->Children()) {
      const Rect tile = cell->Find("Card")->WorldRect();
      EXPECT_GE(std::min(tile.min.x - line.min.x, line.max.x - tile.max.x), kLeastClearance) << screen.x;
    }
  }
  box->Close();
}

TEST_F(Boxes, TheQuestRewardBoxHoldsItsPlainClaimBack) {
  const int hints = UseProfile::Hint();
  RewardDailyQuestBox::Setup();
  Settle();
  EXPECT_FALSE(IsShown("claimRewardBtn"));
  const Rect doubled = Driver::Find("claimX2RewardBtn")->WorldRect();
  EXPECT_NEAR(doubled.Center().x, RewardDailyQuestBox::instance->mainPanel->WorldRect().Center().x, 0.5f);
  Press("claimX2RewardBtn");
  EXPECT_EQ(Notice(), "Watch ad failed");
  Settle();
  EXPECT_EQ(Driver::Find("claimX2RewardBtn")->WorldRect(), doubled) << "it moved when the plain claim came";
  Press("claimRewardBtn");
  EXPECT_EQ(UseProfile::Hint(), hints + 1);
  EXPECT_TRUE(UseProfile::IsClaimDailyQuestRewardToday());
}

TEST_F(Boxes, TheEventBoardUncoversWhatWasWon) {
  const auto board = Templates::Instantiate<JigsawEventUI>(JigsawEventUI::kPath);
  PelmoraEventData::Get().jigsawEvent_currentPieceUnlockIndex = 2;
  board->OnShow();
  EXPECT_FALSE(IsShown("Cover 2"));
  EXPECT_TRUE(Driver::Find("progressPanelObj")->IsUnder(*Driver::Find("Cover 3")));
  EXPECT_TRUE(Driver::Find("lockObj")->IsUnder(*Driver::Find("Cover 4")));

  PelmoraEventData::Get().jigsawEvent_currentPieceUnlockIndex = 9;
  board->OnShow();
  EXPECT_EQ(TextOf("unlockCountText"), "4/4");
  EXPECT_FALSE(IsShown("playButton"));
  Settle();
  Press("closeButton");
  EXPECT_FALSE(board);
}

TEST_F(Boxes, TheSmallBoxesAnswerTheirButtons) {
  const std::pair<Action, const char*> boxes[] = {{[] { WinBox::Setup(); }, "nextLevelBtn"},
                                                  {[] { TrackingBox::Setup(); }, "yesTrackingBtn"},
                                                  {[] { PopupInviteJigsaw::Setup(); }, "joinButton"},
                                                  {[] { CongratulationBox::Setup(); }, "okButton"}};
  UseProfile::SetIsAcceptTracker(false);
  for (const auto& [open, button] : boxes) {
    open();
    Settle();
    Press(button);
    EXPECT_FALSE(IsShown(button)) << button;
  }
  EXPECT_TRUE(UseProfile::IsAcceptTracker());
  EXPECT_TRUE(UseProfile::IsClickJigsawEvent());
}

TEST_F(Boxes, CoinsLiveUntilTheLastHasLandedAndChangesDropFromThePanel) {
  const Vec2 goal{900, 1700};
  const auto effect = CoinEffectMove::Setup(Scenes::Root(), {100, 400}, goal, 3);
  EXPECT_FALSE(CoinEffectMove::Setup(Scenes::Root(), {0, 0}, goal, 3));
  drive->Wait(3.1);
  EXPECT_LT(Distance(WaitFor("CoinPrefab", 0)->WorldPosition(), goal), 20);
  Settle();
  EXPECT_FALSE(effect || IsShown("CoinPrefab"));

  const auto panel = Templates::Instantiate<CoinPanel>(CoinPanel::kPath);
  drive->Frames();
  panel->DOEffectTextCoin(-7);
  EXPECT_EQ(TextOf("coinEffectTextRect"), "- 7");
  drive->Wait(0.7);
  EXPECT_EQ(TextOf("coinEffectTextRect"), "");
}

}  // namespace
}  // namespace pelmora

/*
 * Starts the home screen and answers its buttons. `Start` connects the handlers, sets the gift to
 * its state for today and launches two routines: one turns the carousel's pages until the
 * component goes, the other lifts the touch block after half a second. Page changes come back
 * through `SetStep`, which keeps the markers in line with the carousel.
 */
#include "screens/home/ui_home_scene.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/helper.h"
#include "app/use_profile.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/saturating.h"
#include "jigsaw/board/data_level_save.h"
#include "screens/home/event_popups.h"
#include "screens/home/pelmora_event_data.h"
#include "screens/popups/popup_daily_reward.h"
#include "services/ads/admob_ads.h"

namespace pelmora {
namespace {

constexpr float kInputBlockTime = 0.5f;
constexpr int kLastLevelWithoutEvents = 2;
constexpr int kEventPicture = 54;
constexpr int kDeveloperHints = 10;

}  // namespace

void UIHomeScene::Start() {
  dailyGiftButton->onClick.Connect(this, &UIHomeScene::OpenDaily);
  jigsawEventButton->onClick.Connect(this, &UIHomeScene::JigsawEventClick);
  comingSoonButton->onClick.Connect(this, &UIHomeScene::ComingSoon);
  carousel->onPageChanged.Connect(this, [this](int) { SetStep(); });

  ShowDailyGift(IsDailyGiftDue(UseProfile::GetDateTimeReciveDailyGift(), Clock::Now()));
  // No page has changed yet, so the markers need this first call; later ones come from
  // `onPageChanged`.
  SetStep();
  StartRoutine(TurnPages());
  notClick->SetActive(true);
  StartRoutine(Helper::StartAction([this] { SetActiveNotClick(); }, kInputBlockTime));
  iconNotiRank->SetActive(!DataLevelSave::IsSuggestRank());

  const PelmoraEventData& event = PelmoraEventData::Get();
  Log::Debug("UIHOMESCENE Check pig bank: {}", event.PigBank_CurrentCoin < event.PigBank_MaxCoin ? "True" : "False");
}

// The button, the animation and the text change together here, so they cannot disagree about
// whether the gift is due.
void UIHomeScene::ShowDailyGift(bool isDue) {
  dailyGiftButton->interactable = isDue;
  dailyGiftAnim->State().Set(0, isDue ? "idle2" : "still", true);
  dailyRewardDescText->text =
      isDue ? "Tap the Gift box to get free daily coins!" : "Log in tomorrow to receive the gift";
}

void UIHomeScene::HideDailyCoinUI() { ShowDailyGift(false); }

void UIHomeScene::OpenDaily() {
  feedback::SecondClick();
  PopupDailyReward::Setup()->Show();
}

Routine UIHomeScene::TurnPages() {
  // `direction` outlives each turn, so the pages swing back and forth instead of wrapping: three
  // pages go 0, 1, 2, 1, 0.
  for (int direction = 1;;) {
    // Waiting comes first, so the opening page stays for a full `timer`. A turn that falls during
    // a drag is dropped, and the next is tried a full `timer` later.
    co_await Seconds(timer);
    // The timer runs whatever covers the page, a popup included; only a finger on the carousel holds a turn back.
    if (carousel->IsDragging()) continue;
    const int page = carousel->CurrentPage();
    if (page == carousel->PageCount() - 1) direction = -1;
    if (page == 0) direction = 1;
    carousel->GoToPage(page + direction);
  }
}

void UIHomeScene::SetStep() {
  for (int i = 0; i < std::ssize(lstSteps); ++i) lstSteps[i]->Child(0)->SetActive(i != carousel->CurrentPage());
}

void UIHomeScene::JigsawEventClick() {
  feedback::SecondClick();
  if (UseProfile::LevelUnlock() <= kLastLevelWithoutEvents) PopupBlockEvent::Setup();
}

void UIHomeScene::ComingSoon() { feedback::Notice(*freePictureIcon, "Coming Soon!", feedback::NoticeStyle::Player); }

void UIHomeScene::LevelEventPic1() {
  // Must come before the video is offered: the reward callback reads the current level back to
  // know which picture to unlock.
  UseProfile::SetCurrentLevel(kEventPicture);
  if (UseProfile::GetUnlockPic(kEventPicture)) return GameController::LoadScene(SceneName::GAME_PLAY);
  // Captures nothing, so it does not depend on this screen still being there when the video ends.
  const auto unlock = [] {
    GameController::LoadScene(SceneName::GAME_PLAY);
    UseProfile::SetUnlockPic(UseProfile::CurrentLevel(), true);
  };
  GameController::Instance()->admobAds->ShowVideoReward(unlock, Owned(this, &UIHomeScene::ShowFailNoAds), nullptr,
                                                        ActionWatchVideo::UnlockPic);
}

void UIHomeScene::ShowFailNoAds() { feedback::Notice(*freePictureIcon, "No Video Ads", feedback::NoticeStyle::Text); }

// Saturating, so repeated presses stop at the largest number instead of overflowing.
void UIHomeScene::HackHint() { UseProfile::SetHint(SaturatingAdd(UseProfile::Hint(), kDeveloperHints)); }

}  // namespace pelmora

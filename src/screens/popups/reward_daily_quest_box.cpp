/*
 * Offers the payment for the day's quest, plain or doubled by a video. `Setup` opens the box and
 * runs `Offer`, which restarts the offer on each opening. Both claims meet in `Pay`, which stores
 * the result, updates whatever part of the home screen exists and closes the box.
 */
#include "screens/popups/reward_daily_quest_box.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/helper.h"
#include "app/use_profile.h"
#include "engine/core/events.h"
#include "engine/core/saturating.h"
#include "screens/effects/money_effect_controller.h"
#include "screens/home/daily_quest_ui.h"
#include "screens/home/home_controller.h"
#include "screens/home/ui_home_scene.h"
#include "screens/popups/daily_quest.h"
#include "services/ads/admob_ads.h"

namespace pelmora {
namespace {

/// The video offer stands alone for this long.
constexpr float kPlainClaimDelay = 1.5f;

int TodaysReward() { return GameController::Instance()->dailyQuest->GetTodayCoinReward(); }

}  // namespace

Ref<RewardDailyQuestBox> RewardDailyQuestBox::Setup() {
  Open(PathPrefabs::RewardDailyQuestBox)->Offer();
  return instance;
}

void RewardDailyQuestBox::OnAwake() {
  for (const Ref<Button>& button : {claimRewardBtn, claimX2RewardBtn, closeBtn}) {
    button->onClick.Connect(this, feedback::Click);
  }
  claimRewardBtn->onClick.Connect(this, [this] { Pay(*claimRewardBtn, 1); });
  claimX2RewardBtn->onClick.Connect(this, &RewardDailyQuestBox::ClaimDoubled);
  closeBtn->onClick.Connect(this, &RewardDailyQuestBox::Close);
}

void RewardDailyQuestBox::Offer() {
  rewardText->text = std::to_string(TodaysReward());
  claimRewardBtn->Node().SetActive(false);
  // The box is reused. If it is reopened after one second, the old timer would reveal the plain
  // claim after another half second instead of the full 1.5.
  revealClaim_.Stop();
  revealClaim_ =
      StartRoutine(Helper::StartAction([this] { claimRewardBtn->Node().SetActive(true); }, kPlainClaimDelay));
}

// Pays nothing by itself: only the video's success callback reaches `Pay`, and a failure leaves
// the box open for another try.
void RewardDailyQuestBox::ClaimDoubled() {
  const auto pay = [this] { Pay(*claimX2RewardBtn, 2); };
  const auto fail = [this] {
    feedback::Notice(claimX2RewardBtn->Node(), "Watch ad failed", feedback::NoticeStyle::Text);
  };
  GameController::Instance()->admobAds->ShowVideoReward(Owned(this, pay), Owned(this, fail), nullptr,
                                                        ActionWatchVideo::ClaimX2DailyQuest);
}

void RewardDailyQuestBox::Pay(const Button& from, int multiplier) {
  // Paying closes the box, so a hidden box means that a second click or a late video must not pay
  // again.
  if (!Node().IsActiveSelf()) return;
  UseProfile::SetHint(SaturatingAdd(UseProfile::Hint(), multiplier));
  // Stored before the refresh, so that a display which reads the flag finds it set.
  UseProfile::SetIsClaimDailyQuestRewardToday(true);
  if (const auto home = HomeController::Instance()) home->_dailyQuestUI->Refresh();
  // The effect needs the top bar as its destination. Without one it is skipped, and the payment
  // above stands.
  if (const auto topBar = UIHomeScene::instance) {
    GameController::Instance()->moneyEffectController->SpawnEffect_GoDestination(
        from.Node().WorldPosition(), GiftType::Coin, TodaysReward() * multiplier,
        [] { EventDispatcher::Instance().PostEvent(EventID::CHANGE_COIN); }, topBar->txtCoins->Node().WorldPosition());
  }
  Close();
}

}  // namespace pelmora

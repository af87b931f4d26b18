/*
 * Pays the daily gift in hints. Both claims end in `GetGift`, at once for one hint or from a
 * video's reward callback for two. The disabled buttons double as the mark that this box has paid.
 */
#include "screens/popups/popup_daily_reward.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/use_profile.h"
#include "app/util/time_manager.h"
#include "engine/core/saturating.h"
#include "screens/home/ui_home_scene.h"
#include "services/ads/admob_ads.h"

namespace pelmora {

// Compares days, not elapsed hours: after a claim at 23:59 the gift is due at 00:01, but after one
// at 00:01 it is not due at 23:59.
bool IsDailyGiftDue(DateTime lastClaim, DateTime now) {
  return TimeManager::ParseTimeStartDay(now) > TimeManager::ParseTimeStartDay(lastClaim);
}

void PopupDailyReward::OnAwake() {
  btnClaimX1->onClick.Connect(this, &PopupDailyReward::ClaimX1);
  btnClaimX2->onClick.Connect(this, &PopupDailyReward::ClaimX2);
  close->onClick.Connect(this, &PopupDailyReward::CloseScene);
}

void PopupDailyReward::ClaimX2() {
  GameController::Instance()->admobAds->ShowVideoReward(
      Owned(this, [this] { GetGift(2); }), Owned(this, &PopupDailyReward::ShowFail), nullptr, ActionWatchVideo::Daily);
}

void PopupDailyReward::ShowFail() {
  feedback::Notice(btnClaimX2->Node(), "No video at the moment!", feedback::NoticeStyle::Player);
}

void PopupDailyReward::GetGift(int value) {
  // A video's reward can arrive after the other button has paid.
  if (!btnClaimX1->interactable) return;
  btnClaimX1->interactable = btnClaimX2->interactable = false;
  UseProfile::SetHint(SaturatingAdd(UseProfile::Hint(), value));
  feedback::HintsGained(btnClaimX1->Node(), value);
  if (UIHomeScene::instance) UIHomeScene::instance->HideDailyCoinUI();
  UseProfile::SetDateTimeReciveDailyGift(Clock::Now());
  // A late video reward can find the box already hidden.
  if (Node().IsActiveSelf()) Close();
}

}  // namespace pelmora

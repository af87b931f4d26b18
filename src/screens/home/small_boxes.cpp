/*
 * Handles the taps of two boxes: one closes by way of an interstitial call, the other stores the
 * tracking answer, then reports and closes.
 */
#include "screens/home/small_boxes.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/use_profile.h"
#include "services/ads/admob_ads.h"

namespace pelmora {

void WinBox::OnClickNextLevel() {
  // Keeps a second tap from making the call again.
  nextLevelBtn->interactable = false;
  feedback::Click();
  GameController::Instance()->admobAds->ShowInterstitialClick(false, "other", Owned(this, &WinBox::Close));
}

void TrackingBox::OnAwake() {
  yesTrackingBtn->onClick.Connect(this, &TrackingBox::OnClickYesTracking);
  noTrackingBtn->onClick.Connect(this, &TrackingBox::OnClickNoTracking);
}

void TrackingBox::Answer(bool isAccepted) {
  // Set for a no as well: it records that the question was answered.
  UseProfile::SetIsTrackedPremission(true);
  UseProfile::SetIsAcceptTracker(isAccepted);
  // Runs a copy, so a callback that replaces `actionCloseBox` does not destroy itself midway.
  Call(Action(actionCloseBox));
  Close();
}

}  // namespace pelmora

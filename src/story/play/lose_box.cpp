/*
 * Leaves a lost chapter by one of two buttons, each of which loads its scene from the callback of
 * a click interstitial rather than directly.
 */
#include "story/play/lose_box.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "services/ads/admob_ads.h"

namespace pelmora {

void LoseBox::OnAwake() {
  homeBtn->onClick.Connect(this, &LoseBox::CloseScene);
  retryBtn->onClick.Connect(this, &LoseBox::Retry);
}

void LoseBox::CloseScene() {
  feedback::Click();
  const auto leave = [this] {
    GameController::LoadScene(SceneName::HOME_SCENE);
    Close();
  };
  GameController::Instance()->admobAds->ShowInterstitialClick(true, "back_home", Owned(this, leave));
}

void LoseBox::Retry() {
  // The callback captures nothing, so it does not depend on this box still existing.
  GameController::Instance()->admobAds->ShowInterstitialClick(
      true, "retry", [] { GameController::LoadScene(SceneName::NEW_GAMEPLAY); });
}

}  // namespace pelmora

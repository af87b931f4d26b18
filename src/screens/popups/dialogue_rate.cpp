/*
 * Takes a star rating and decides where it leads. Full marks go to the store, through the in-app
 * review or the store page; fewer earn only a thank-you, and both ways end in closing the dialog.
 * Confirming with no star chosen leaves it open.
 */
#include "screens/popups/dialogue_rate.h"

#include "app/config.h"
#include "app/feedback.h"
#include "app/use_profile.h"
#include "online/socket/context.h"
#include "platform/app_store.h"
#include "platform/device.h"
#include "services/remoteconfig/remote_config_controller.h"

namespace pelmora {
namespace {

void OpenStorePage() { platform::AppStore::Instance().OpenPage(Config::OPEN_LINK_RATE); }

}  // namespace

void ReviewInAppController::ShowReview(Action actionErorr) {
  platform::AppStore::Instance().RequestReviewFlow([actionErorr](const std::optional<std::string>& error) {
    // The review can be launched only after the request succeeds, which an empty `error` means. On
    // failure the caller's action takes over.
    if (!error) return platform::AppStore::Instance().LaunchReviewFlow();
    Call(actionErorr);
    Log::Warning("Erro Review Inapp {}", *error);
  });
}

void DialogueRate::OnAwake() {
  btnConfirm->onClick.Connect(this, &DialogueRate::RateAction);
  btnClose->onClick.Connect(this, &DialogueRate::CloseAction);
  // `i` is captured by value, so each button keeps its own number; the first, at index 0, gives 1
  // star.
  for (int i = 0; i < kStarCount; ++i) lstBtnStar[i]->onClick.Connect(this, [this, i] { ClickStar(i + 1); });
}

void DialogueRate::ClickStar(int index) {
  countStar = index;
  // A rating of 3 gives stars 0 to 2 sprite 1 and the others sprite 0.
  for (int i = 0; i < kStarCount; ++i) lstImgStar[i]->sprite = lstSprStar[i < index ? 1 : 0];
}

void DialogueRate::RateAction() {
  feedback::Click();
  if (countStar == 0) return;
  if (countStar == kStarCount) {
    // Cleared before the store is tried, so it stays cleared even when the store cannot be
    // reached.
    UseProfile::SetCanShowRate(false);
    SendToStore();
  } else {
    ShowTextThankRate();
  }
  CloseAction();
}

void DialogueRate::SendToStore() {
  try {
    const bool reviewsInApp = RemoteConfigController::GetBoolConfig("on_review_inapp_rate", false) &&
                              Context::GetSDKLevel() >= MIN_API_LEVEL_REVIEW;
    // The in-app review needs both the remote switch, off by default, and a high enough system
    // level. The store page is its fallback when the request fails.
    reviewsInApp ? reviewInAppController->ShowReview(OpenStorePage) : OpenStorePage();
  } catch (const std::exception& error) {
    // The dialog must still close.
    Log::Warning("The store could not be reached: {}", error.what());
  }
}

void DialogueRate::CloseAction() {
  feedback::Click();
  Close();
}

void DialogueRate::ShowTextThankRate() {
  feedback::Notice(btnConfirm->Node(), "Thank you for the review!", feedback::NoticeStyle::Player, kWhite);
}

}  // namespace pelmora

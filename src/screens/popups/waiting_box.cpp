/*
 * Runs the one overlay that tells the player to wait, and locks the escape key while it is up.
 * Plain waits use `ShowWaiting` and `HideWaiting`, with one shared timer for the time-out.
 * Overlapping waits are counted by `ShowQueue` and `HideQueue`, and while that count is above 0 a
 * plain hide leaves the overlay up.
 */
#include "screens/popups/waiting_box.h"

#include "engine/anim/tween.h"
#include "engine/core/scenes.h"
#include "engine/core/timer.h"
#include "screens/popups/box_controller.h"
#include "screens/popups/path_prefabs.h"

namespace pelmora {
namespace {

constexpr float kDefaultTimeOut = 40;
constexpr float kCancelScaleTime = 0.25f;

}  // namespace

Ref<WaitingBox> WaitingBox::Setup() {
  if (!instance) instance = Templates::Instantiate<WaitingBox>(PathPrefabs::WAITING_BOX);
  instance->Node().SetActive(true);
  return instance;
}

void WaitingBox::Awake() {
  // Calls a copy, so the handler may replace `onClickCancel` while it runs.
  cancelButton->onClick.Connect(this, [this] { Call(Action(onClickCancel)); });
}

void WaitingBox::ShowWaiting(bool useTimeout, const std::string& status, bool isShowCancelButton, bool isMinimise) {
  msgText->text = status;
  BoxController::Instance()->isLockEscape = true;
  Node().SetActive(true);
  tween::Kill(msgText);
  UseLayout(isMinimise);
  ShowCancelButton(isShowCancelButton);
  if (useTimeout) RestartTimeOut(kDefaultTimeOut);
}

void WaitingBox::ShowWaiting(float time, Action onTimeOut, bool isMinimise) {
  ShowWaiting(false, "", false, isMinimise);
  action = std::move(onTimeOut);
  RestartTimeOut(time);
}

void WaitingBox::HideWaiting(bool isLockEscape) {
  _waitDispose.Stop();
  // After two `ShowQueue` calls the first `HideQueue` leaves a count of 1 and the overlay stays;
  // the second hides it. The timer is stopped above in either case.
  if (_showQueue != 0) return;
  BoxController::Instance()->isLockEscape = isLockEscape;
  Node().SetActive(false);
}

void WaitingBox::ForceHideWaiting(bool isLockEscape) {
  // Must be cleared first, or `HideWaiting` would return early.
  _showQueue = 0;
  HideWaiting(isLockEscape);
}

void WaitingBox::ShowQueue(bool isMinimise) {
  ++_showQueue;
  ShowWaiting(false, "", false, isMinimise);
}

void WaitingBox::HideQueue() {
  // A waiter may answer after a forced hide. Below 0, the count would keep every later wait on the screen.
  if (_showQueue > 0 && --_showQueue == 0) HideWaiting(false);
}

void WaitingBox::UpdateTextStatus(const std::string& status) {
  if (instance) instance->msgText->text = status;
}

void WaitingBox::UseLayout(bool isSmall) {
  minimise->SetActive(isSmall);
  main->SetActive(!isSmall);
}

void WaitingBox::ShowCancelButton(bool isShown) {
  Object& button = cancelButton->Node();
  cancelButton->interactable = isShown;
  button.SetActive(isShown);
  tween::Kill(button);
  // The button grows from nothing each time it is shown.
  button.scale = {0, 0};
  if (isShown) tween::Scale(button, 1, kCancelScaleTime).Unscaled();
}

void WaitingBox::RestartTimeOut(float seconds) {
  const auto giveUp = [this] {
    if (!Node().IsActiveSelf()) return;
    Log::Warning("TimeOut");
    // Hides before the action runs, so that the action can show the overlay again. The action runs
    // even if a queued wait keeps the overlay up.
    HideWaiting(false);
    Call(Action(action));
  };
  _waitDispose.Stop();
  // Unscaled time keeps the time-out running while the game's time is stopped.
  _waitDispose = Timer::After(this, seconds, giveUp, Timing::Unscaled);
}

}  // namespace pelmora

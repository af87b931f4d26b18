#pragma once

#include <string>

#include "app/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace pelmora {

/// The one waiting overlay. It covers the popups and is not one of them.
class WaitingBox : public Component {
 public:
  static inline Ref<WaitingBox> instance;

  Ref<Text> msgText;
  Ref<Button> cancelButton;
  /// The full layout and the small one.
  Ref<Object> main, minimise;

  /// Shows the overlay.
  static Ref<WaitingBox> Setup();

  /// The time-out is 40 seconds.
  void ShowWaiting(bool useTimeout, const std::string& status, bool isShowCancelButton, bool isMinimise);
  /// Gives up after `time` seconds, and then runs `onTimeOut`.
  void ShowWaiting(float time, Action onTimeOut = {}, bool isMinimise = false);
  /// Leaves the overlay up while a queued wait holds it.
  void HideWaiting(bool isLockEscape = false);
  /// Nothing in the game calls `ForceHideWaiting`, `UpdateTextStatus`, `SetCancelButton`, `ToMinimise` or `ToMaximise`
  /// yet.
  void ForceHideWaiting(bool isLockEscape = false);

  /// For waits that may overlap. There is no time-out: call `HideQueue` on success and on failure alike.
  void ShowQueue(bool isMinimise = false);
  void HideQueue();

  static void UpdateTextStatus(const std::string& status);
  void SetCancelButton(Action onClick) { onClickCancel = std::move(onClick); }
  void ToMinimise() { UseLayout(true); }
  void ToMaximise() { UseLayout(false); }

 private:
  void Awake() override;
  void UseLayout(bool isSmall);
  void ShowCancelButton(bool isShown);
  void RestartTimeOut(float seconds);

  Action onClickCancel;
  /// Runs when the time-out fires.
  Action action;
  TaskHandle _waitDispose;
  int _showQueue = 0;
};

}  // namespace pelmora

#pragma once

#include "jigsaw/play/animator.h"
#include "jigsaw/play/sliding_tray.h"

namespace pelmora {

/// The base of both modes' tutorials: the hand that points from an item of the tray to its place, and the pulse that
/// draws the eye to the hint button.
class HintHand : public Component {
 public:
  /// Its pivot is the fingertip.
  Ref<Image> hand;
  /// Its object's first child is what shows.
  Ref<Animator> hintPulse;
  Ref<SlidingTray> tray;
  /// The tray's layout.
  int paddingLeft = 30, paddingCellSize = 280, paddingSpacing = 30;

  /// Seconds since the pulse was last reset.
  float timerCountUseHint = 0;
  /// The pulse is on.
  bool isPlayanim = false;

  /// Scrolls the tray to the item with that id and runs `callback`; does nothing when there is no such item. A new
  /// call replaces one that is under way.
  void MoveContetnScr(int id, Action callback);
  void ResetAnimHint();

 protected:
  /// `rewindTime` is how long the tray takes to scroll back to its start.
  explicit HintHand(float rewindTime) : rewindTime_(rewindTime) {}

  void StartAnimHint();
  /// Stops whatever the hand was doing, and fades it in at a place in the world.
  void ShowHand(Vec2 position);
  /// Fades the hand out, hides it and puts it back at `position`.
  void HideHand(Vec2 position);

 private:
  Routine ScrollThen(Ref<TrayItem> item, Action callback);
  void SetPulse(bool isOn);

  float rewindTime_;
  TaskHandle scrolling_;
};

}  // namespace pelmora

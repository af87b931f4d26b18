#pragma once

#include <string>
#include <vector>

#include "engine/ui/box_trigger.h"
#include "jigsaw/play/sliding_tray.h"

namespace pelmora {

class Target;

/// An item of the story's tray. It is accepted the moment it touches the target that waits for it; let go anywhere
/// else it goes home, and costs a heart if it had come far.
class KeyThing : public TrayItem {
 public:
  /// Let go further than this above or below its home, a key counts as a wrong answer.
  static constexpr float kPenaltyDistance = Units(2.3f);

  Ref<BoxTrigger> box;
  /// The pairs of the chapter's animator that it moves on.
  std::vector<std::string> listAnimAction;
  /// Its picture's size in the hand.
  Vec2 sizeDrag{0, 0};
  /// Its home, in the world.
  Vec2 startPos{0, 0};

  void Init(Ref<SlidingTray> tray);
  /// Sizes the picture and the box after the sprite.
  void SetIntialSize();
  void InitState(float x, float y, int index) override;
  void ActiveDrag(bool isActive) override;

 private:
  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void CheckCorrectDrag();
  void SolveProblem();
  void LetGo();

  /// The target that it overlaps, and whether that touch has yet to be tested.
  Ref<Target> TargetTmp;
  bool isTriger = false;
  Ref<Target> curTarget;
};

}  // namespace pelmora

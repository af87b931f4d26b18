#include "story/play/key_thing.h"

#include "story/play/game_play_story_ctrl.h"
#include "story/play/level_ctrl.h"
#include "story/play/scroll_ctrl.h"
#include "story/play/turtorial_ctrl.h"

namespace pelmora {
namespace {

/// A larger picture is shrunk to its cell while it is in the tray.
constexpr Vec2 kLargestUnscaled{280, 250};

}  // namespace

void KeyThing::Awake() {
  box->onEnter.Connect(this, [this](BoxTrigger& other) {
    if (other.Node().tag != Target::kTag) return;
    TargetTmp = other.Node().Get<Target>();
    isTriger = true;
  });
  box->onExit.Connect(this, [this](BoxTrigger& other) {
    if (!TargetTmp || TargetTmp != other.Node().Get<Target>()) return;
    TargetTmp = nullptr;
    isTriger = false;
  });
}

void KeyThing::Init(Ref<SlidingTray> tray) {
  controller = std::move(tray);
  isDone = isTriger = false;
}

void KeyThing::SetIntialSize() {
  box->size = sizeDrag = thumnail->sprite.size;
  if (sizeDrag.x < kLargestUnscaled.x && sizeDrag.y < kLargestUnscaled.y) thumnail->Node().size = sizeDrag;
}

void KeyThing::InitState(float x, float y, int index) {
  TrayItem::InitState(x, y, index);
  // It may still be gliding there.
  startPos = Node().WorldPosition() + Node().Parent()->ToWorld().Direction(firstPos - Node().position);
}

void KeyThing::ActiveDrag(bool isActive) {
  if (!isActive || !controller->isCanDrag) return;
  Story().turtorialCtrl->isLoopHint = false;
  LeaveTray(sizeDrag);
}

void KeyThing::Update() {
  FollowPointer();
  if (isCanDrag) {
    CheckCorrectDrag();
    SolveProblem();
  }
  if (WasLetGo()) LetGo();
}

void KeyThing::OnApplicationFocus(bool hasFocus) {
  // Losing the focus ends the drag, which is not the player's answer and must not cost a heart.
  if (!hasFocus && isCanDrag) Story().levelCtrl->ResetKey(this);
}

void KeyThing::CheckCorrectDrag() {
  curTarget = Story().levelCtrl->OpenTarget();
  if (!curTarget || TargetTmp != curTarget || !isTriger || !curTarget->CheckCanDrag(id)) return;
  isTriger = false;
  if (id != curTarget->CorrectIDDrag) return;
  isDone = true;
  curTarget->Accept();
  Story().isFirstDragCorrect = true;
  // It may still be set from this target's previous key, and would then end this key's reaction before it began.
  Story().isFinishAnim = false;
  Story().hScrollController->CheckViewIndex();
}

void KeyThing::SolveProblem() {
  if (!isDone) return;
  isCanDrag = isDragging = false;
  ++Story().levelCtrl->numberStepDone;
  // The finger is still down, and its next move must not pull this key out again.
  controller->ForgetDonePress();
  controller->scroll->SetEnabled(true);
  // The blocker stays up until the character has reacted: the next target is not open before then, so a key taken
  // out meanwhile could only be refused, and a tap on home would leave before the win is shown.
  Story().turtorialCtrl->isLoopHint = true;
  Story().levelCtrl->PieceDone(this, curTarget);
}

void KeyThing::LetGo() {
  if (std::abs(startPos.y - Node().WorldPosition().y) <= kPenaltyDistance) return Story().levelCtrl->ResetKey(this);
  Story().turtorialCtrl->isLoopHint = true;
  Story().levelCtrl->PieceFail(this);
}

}  // namespace pelmora

/*
 * Decides each frame whether to teach, to suggest the hint button or to do neither, and moves a
 * hand from a piece to its slot. A hint goes from CheckHint through RunHand to MoveHand, and from
 * there round again or to EndHand. The flag _isReRun keeps the loop going: CheckHint sets it and a
 * press clears it, but the hand looks at it only when a move completes.
 */
#include "jigsaw/board/tutorial_controller.h"

#include "app/use_profile.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/game_scene.h"
#include "jigsaw/board/level.h"

namespace pelmora {
namespace {

constexpr float kRewindTime = 0.5f;
constexpr float kTeachingDelay = 3.5f;
constexpr float kPulseStart = 15, kPulseEnd = 25;
constexpr float kHandSpeed = Units(3);

Ref<Level> Board() { return GamePlayController::Instance()->level; }
Object& HintButton() { return GamePlayController::Instance()->gameScene->hintBtn->Node(); }

}  // namespace

TutorialController::TutorialController() : HintHand(kRewindTime) {}

void TutorialController::Awake() {
  if (!instance_) instance_ = this;
}

void TutorialController::Update() {
  if (!Board()) return;
  if (Input::WasPressed()) _isReRun = false;
  if (IsTeaching()) {
    Teach();
  } else if (UseProfile::CurrentLevel() > kFirstLevel && !Board()->isWin) {
    SuggestHint();
  }
}

bool TutorialController::IsTeaching() {
  return UseProfile::CurrentLevel() == kFirstLevel && !DataLevelSave::GetCompleteLevel(kFirstLevel);
}

void TutorialController::Teach() {
  // A held touch keeps the count at zero, so the delay runs from the release.
  time = Input::IsHeld() ? 0 : time + Clock::DeltaTime();
  // While the flag is set a hint is already being repeated, and starting another would only
  // restart it.
  if (time < kTeachingDelay || _isReRun) return;
  CheckHint();
  time = 0;
}

void TutorialController::SuggestHint() {
  timerCountUseHint += Clock::DeltaTime();
  // The count stays past 15 for many frames, so the second test keeps the animation from starting
  // afresh in each.
  if (timerCountUseHint > kPulseStart && !isPlayanim) {
    StartAnimHint();
    Log::Debug("suggest hint");
  }
  if (timerCountUseHint > kPulseEnd) ResetAnimHint();
}

void TutorialController::CheckHint() {
  _isReRun = true;
  ResetAnimHint();
  for (const Ref<GoalsPost>& slot : Board()->currentGrass->lsGoalsPost) {
    if (!slot->wasActive) return RunHand(slot);
  }
  if (Board()->realLevel != kFirstLevel) Log::Debug("Hint not find!");
}

void TutorialController::RunHand(const Ref<GoalsPost>& slot) {
  isHandBusy = true;
  HintButton().SetActive(false);
  // A move left over from an earlier hint would otherwise pull the hand along with the new one.
  tween::Kill(hand->Node());
  MoveContetnScr(slot->id, [this, slot] { MoveHand(slot); });
}

void TutorialController::MoveHand(const Ref<GoalsPost>& slot) {
  // The slot can be filled while RunHand's callback is still pending, and then there is nothing
  // left to show.
  if (slot->wasActive) return EndHand(slot);
  const Vec2 from = slot->piece->Node().WorldPosition(), to = slot->thumnails->Node().WorldPosition();
  ShowHand(from);
  // The time follows from the distance, so the hand keeps one speed: twice as far takes twice as
  // long.
  tween::Move(hand->Node(), to, Distance(from, to) / kHandSpeed).OnComplete(this, [this, slot] {
    _isReRun && !slot->wasActive ? RunHand(slot) : EndHand(slot);
  });
}

void TutorialController::EndHand(const Ref<GoalsPost>& slot) {
  isHandBusy = false;
  // Brings back the button that RunHand hid, unless the level was won in the meantime.
  HintButton().SetActive(!Board()->isWin);
  HideHand(slot->piece->Node().WorldPosition());
}

}  // namespace pelmora

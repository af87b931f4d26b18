/*
 * Moves a hand from the wanted key to the open target. While the tutorial is on, `Update` adds up
 * frame time and calls `CheckHint` every four seconds. `CheckHint` hides the hint button and
 * scrolls to the key, with `MoveHand` as the scroll's callback. When the move ends,
 * `OfferHintButton` brings the button back only outside the tutorial and during gameplay.
 */
#include "story/play/turtorial_ctrl.h"

#include <utility>

#include "app/use_profile.h"
#include "story/play/game_play_story_ctrl.h"
#include "story/play/level_ctrl.h"
#include "story/play/story_game_scene.h"

namespace pelmora {
namespace {

constexpr float kRewindTime = 1;
constexpr float kRepeatTime = 4;
constexpr float kMoveDelay = 0.35f, kMoveTime = 1;

void OfferHintButton() {
  Story().storyGameScene->hintBtn->Node().SetActive(!Story().turtorialCtrl->IsTutorialOn() &&
                                                    Story()._GameState == GameState::Gameplay);
}

}  // namespace

TurtorialCtrl::TurtorialCtrl() : HintHand(kRewindTime) {}

bool TurtorialCtrl::IsTutorialOn() const { return isTutorialWon_ || UseProfile::IsInFirtLevel(); }

void TurtorialCtrl::OnChapterWon() {
  if (!UseProfile::IsInFirtLevel()) return;
  isTutorialWon_ = true;
  UseProfile::SetIsInFirtLevel(false);
}

// Reads and clears in one step, so a second call gives false until another win in the first
// chapter.
bool TurtorialCtrl::EndTutorial() { return std::exchange(isTutorialWon_, false); }

void TurtorialCtrl::Update() {
  if (!IsTutorialOn()) return;
  // Resetting the timer means a full four seconds pass once the loop is allowed again.
  if (!isLoopHint) {
    hand->Node().SetActive(false);
    currentTime = 0;
    return;
  }
  currentTime += Clock::DeltaTime();
  if (currentTime < kRepeatTime) return;
  currentTime = 0;
  CheckHint();
}

void TurtorialCtrl::CheckHint() {
  const Ref<Target> target = Story().levelCtrl->OpenTarget();
  if (!target || target->listIDKeyCanDrag.empty()) return;
  ResetAnimHint();
  Story().storyGameScene->hintBtn->Node().SetActive(false);
  const int id = target->listIDKeyCanDrag.front();
  MoveContetnScr(id, [this, id, target] { MoveHand(id, target->thumnails->Node().WorldPosition()); });
}

// Giving up still has to go through `OfferHintButton`, because `CheckHint` has already hidden the
// button.
void TurtorialCtrl::MoveHand(int id, Vec2 to) {
  const Ref<KeyThing> key = Story().levelCtrl->FindKey(id);
  // The player may have been quicker than the tray's scroll.
  if (!key || !Story().levelCtrl->OpenTarget()) return OfferHintButton();
  const Vec2 from = key->Node().WorldPosition();
  ShowHand(from);
  tween::Move(hand->Node(), to, kMoveTime).Delayed(kMoveDelay).OnComplete(this, [this, from] {
    OfferHintButton();
    HideHand(from);
  });
}

}  // namespace pelmora

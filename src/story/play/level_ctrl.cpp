/*
 * Keeps the chapter's score and carries out the result of a drag. StoryLevel fills the lists after
 * Init has emptied them, and the front of listCorrectTarget is the one target that can be open. An
 * accepted key goes through PieceDone, which starts its animation, takes it out of play and
 * updates the progress before telling the story controller; a wrong one goes through PieceFail,
 * which takes a heart and sends the key home.
 */
#include "story/play/level_ctrl.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/music_manager.h"
#include "story/play/game_play_story_ctrl.h"
#include "story/play/scroll_ctrl.h"
#include "story/play/stand_shake.h"
#include "story/play/story_game_scene.h"

namespace pelmora {
namespace {

constexpr float kHeartFadeTime = 0.5f;
constexpr float kShakeDuration = 1, kShakeAmount = 5;
constexpr float kKeyMoveTime = 0.05f, kKeyFadeTime = 0.5f;
constexpr float kEffectShrink = 5;
/// Long enough for the keys to have closed the gap.
constexpr float kCloseUpTime = 0.4f;

}  // namespace

void LifeChance::FadeOut() {
  if (!heart) return Node().SetActive(false);
  tween::Tint(heart, kClear, kHeartFadeTime).OnComplete(this, [this] { Node().SetActive(false); });
}

void LevelCtrl::Init() {
  // StoryLevel adds to numberStep and appends to both lists, so leftovers would raise the number
  // of keys needed.
  numberStep = numberStepDone = 0;
  listCorrectTarget.clear();
  listKey.clear();
  LifeChanceInit();
}

void LevelCtrl::LifeChanceInit() {
  numberLifeUsed = 0;
  for (const Ref<LifeChance>& life : listLiveChance) life->Node().SetActive(true);
}

void LevelCtrl::RemoveLife() {
  // This also keeps the index below in range: with three hearts, the third loss fades index 2 and
  // makes the count 3, and a fourth call returns here.
  if (IsOutOfHearts()) return;
  listLiveChance[numberLifeUsed++]->FadeOut();
  StandShake::Instance()->Vibrate(kShakeDuration, kShakeAmount);
  feedback::Pulse(platform::Haptic::Warning);
}

Ref<Target> LevelCtrl::OpenTarget() const {
  // A target further back is not returned even if it is open, which keeps the solving order.
  return !listCorrectTarget.empty() && listCorrectTarget.front()->IsOpen() ? listCorrectTarget.front() : nullptr;
}

Ref<KeyThing> LevelCtrl::FindKey(int id) const {
  const auto found = std::ranges::find_if(listKey, [id](const Ref<KeyThing>& key) { return key->id == id; });
  return found == listKey.end() ? nullptr : *found;
}

void LevelCtrl::ActiveHintAndBox() {
  if (!listCorrectTarget.empty()) listCorrectTarget.front()->Open();
}

void LevelCtrl::InEndLevel() {
  if (!listCorrectTarget.empty()) listCorrectTarget.front()->InDone();
}

void LevelCtrl::PieceDone(Ref<KeyThing> key, Ref<Target> target) {
  Log::Debug("piece done");
  if (key->isDone) {
    StartRoutine(AnimPieceDone(key, target, kKeyMoveTime));
    // The animation holds its own references, so the key can leave the list while it is still
    // moving and fading.
    std::erase(listKey, key);
  }
  StartRoutine(CheckViewIndex());
  // KeyThing has already counted this key in numberStepDone, so the second of five fills the bar
  // to 0.4. The cast avoids an integer division, which would give 0 until the last key.
  Story().storyGameScene->SetFillProgress(static_cast<float>(numberStepDone) / numberStep);
  Story().OnKeyAccepted();
}

Routine LevelCtrl::AnimPieceDone(Ref<KeyThing> key, Ref<Target> target, float timeKeyMove) {
  co_await tween::Move(key->Node(), target->Node().WorldPosition(), timeKeyMove);
  key->thumnail->color = kWhite;
  co_await tween::Tint(key->thumnail, kClear, kKeyFadeTime);

  const Ref<StoryGameScene> scene = Story().storyGameScene;
  key->Node().SetParent(scene->keyDone);
  key->Node().SetActive(false);
  const Ref<Object> effect = Instantiate(correctVFX, scene->highLight);
  effect->SetWorldPosition(target->Node().WorldPosition());
  effect->scale /= kEffectShrink;
  GameController::Instance()->musicManager->PlayCorrectDragSound();
  feedback::Pulse(platform::Haptic::SoftImpact);
  // Keys refuse to be dragged while this is false.
  Story().hScrollController->isCanDrag = true;
  target->StartAnim(key);
}

Routine LevelCtrl::CheckViewIndex() {
  co_await Seconds(kCloseUpTime);
  Story().hScrollController->FitContent();
}

void LevelCtrl::PieceFail(Ref<KeyThing> key) {
  Log::Debug("piece fail");
  // The heart goes first, so that the check after it counts this mistake. The key is sent home
  // even when that heart was the last.
  RemoveLife();
  Story().CheckWinLose();
  feedback::Pulse();
  GameController::Instance()->musicManager->PlayWrongDragSound();
  ResetKey(key);
}

}  // namespace pelmora

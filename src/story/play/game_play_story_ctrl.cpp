/*
 * Runs a story chapter from loading to win or loss. Start loads the saved level, and Update then
 * polls: it retires a target that has all its keys, waits for the key's animation, and either
 * shows the next hint or checks for the end. isChangeHint says that a target was retired, and
 * isFinishAnim that a reaction has played out. InWin and InLose move _GameState on, which stops
 * the polling and keeps the ending from starting twice.
 */
#include "story/play/game_play_story_ctrl.h"

#include "app/game_controller.h"
#include "app/music_manager.h"
#include "app/use_profile.h"
#include "engine/core/saturating.h"
#include "jigsaw/board/data_level_save.h"
#include "story/play/anim_controller.h"
#include "story/play/gen_text.h"
#include "story/play/level_ctrl.h"
#include "story/play/scroll_ctrl.h"
#include "story/play/story_game_scene.h"
#include "story/play/story_level.h"
#include "story/play/turtorial_ctrl.h"

namespace pelmora {
namespace {

constexpr Color kTrayColor = Color::Hex(0x6FBEE5);

}  // namespace

void GamePlayStoryCtrl::OnAwake() {
  GameController::Instance()->currentScene = SceneType::Story;
  UseProfile::SetBackFromStoryToHome(false);
  keyScroll->SetActive(true);
}

void GamePlayStoryCtrl::Start() { Init(UseProfile::CurrentNewGamePlayLevel()); }

void GamePlayStoryCtrl::Init(int level) {
  SetLevel(level);
  // Empty when not even level 1 could be made. The steps below use the level, so this has to come
  // first.
  if (!currentStoryLevel) return GameController::LoadScene(SceneName::HOME_SCENE);
  InitGamePlay();
  storyGameScene->Init();
  levelCtrl->Init();
  currentStoryLevel->Init();
  animCtrl->Init();
  PlayMusicGamePlay();
  DataLevelSave::PointLevel = 0;
  if (UseProfile::IsFirstPlay()) StartRoutine(FirstPlayAction());
}

void GamePlayStoryCtrl::SetLevel(int level) {
  const int count = static_cast<int>(Templates::Under(ConfigController::kStoryLevelFolder).size());
  while (true) {
    currentStoryLevel = StoryLevel::TryCreate(level, storyGameScene->levelParentCanvas);
    if (currentStoryLevel || level == 1) return;
    // Each failure steps down, so the loop ends at level 1 at the latest. With 6 templates, level
    // 9 becomes 6 at once, since 8 is capped to the count, and level 0 becomes 1. This also brings
    // the player back after the last chapter, when InWin has saved a number with no template.
    level = level > 1 ? std::max(1, std::min(level - 1, count)) : 1;
    UseProfile::SetCurrentNewGamePlayLevel(level);
  }
}

void GamePlayStoryCtrl::InitGamePlay() {
  currentStoryLevel->Node().SetActive(true);
  isChangeHint = isFirstDragCorrect = isFinishAnim = false;
  _GameState = GameState::Gameplay;
}

void GamePlayStoryCtrl::PlayMusicGamePlay() const {
  MusicManager& music = *GameController::Instance()->musicManager;
  isFunLevel ? music.PlayFunnyGameplaySceneBackgroundMusic() : music.PlaySadGameplaySceneBackgroundMusic();
}

Routine GamePlayStoryCtrl::FirstPlayAction() {
  // The tray and the keys stay hidden while the story text runs, so that nothing can be dragged
  // yet.
  storyGameScene->viewPort->color.a = 0;
  storyGameScene->chatBox->SetActive(true);
  keyScroll->SetActive(false);
  turtorialCtrl->isLoopHint = false;
  textStoryGen->Node().SetActive(true);
  textStoryGen->ShowText(textStoryGen->listText.at(textStoryGen->curText));
  co_await Until([this] { return isFinishGenTextStory; });

  textStoryGen->Node().SetActive(false);
  // Cleared only after the text has run to its end, so a player who leaves during it sees it again
  // next time.
  UseProfile::SetIsFirstPlay(false);
  keyScroll->SetActive(true);
  storyGameScene->viewPort->color = kTrayColor;
  currentStoryLevel->ResetKeyFirstPlay();
  levelCtrl->ActiveHintAndBox();
  turtorialCtrl->isLoopHint = true;
  turtorialCtrl->CheckHint();
  UseProfile::SetIsInFirtLevel(true);
}

void GamePlayStoryCtrl::Update() {
  // Idle motions stop for good after the first correct drag in this chapter.
  if (!isFirstDragCorrect && animCtrl) animCtrl->RandomBreakAnimActive();
  if (_GameState != GameState::Gameplay) return;
  // Looks at the front target only, so at most one is retired in a frame, and before the animation
  // wait below.
  if (!levelCtrl->listCorrectTarget.empty()) ChangeTarget(levelCtrl->listCorrectTarget.front());
  if (!isFinishAnim) return;

  // A key that is out keeps the blocker up.
  if (!hScrollController->HeldItem()) {
    storyGameScene->blockRaycast->SetActive(false);
    if (turtorialCtrl->IsTutorialOn()) turtorialCtrl->isLoopHint = true;
  }
  if (isChangeHint && !levelCtrl->listCorrectTarget.empty()) {
    levelCtrl->ActiveHintAndBox();
    // Reset for the next target: nothing below the wait runs again until another key's reaction
    // has ended.
    isFinishAnim = isChangeHint = false;
  } else {
    // Reached when no target is left, or when the current one still needs keys; the latter can
    // still be a loss.
    CheckWinLose();
  }
}

// The target is held by value, because the caller passes the front of the list and the erase below
// removes that element.
void GamePlayStoryCtrl::ChangeTarget(Ref<Target> target) {
  if (target->NumberOfKey != target->NumberKeyDragged) return;
  target->InDone();
  std::erase(levelCtrl->listCorrectTarget, target);
  isChangeHint = true;
}

// React takes the key by value too, since the routine goes on after this call has returned.
void GamePlayStoryCtrl::StartAnim(Ref<KeyThing> key) { StartRoutine(React(std::move(key))); }

Routine GamePlayStoryCtrl::React(Ref<KeyThing> key) {
  isFinishAnim = false;
  co_await animCtrl->CompletePair(key);
  isFinishAnim = true;
}

void GamePlayStoryCtrl::OnKeyAccepted() {
  // A chapter that has run out of hearts is lost, whatever comes after.
  if (_GameState != GameState::Gameplay || levelCtrl->IsOutOfHearts()) return;
  // The win is recorded as the last step is done, without waiting for the animation. CheckWinLose
  // respects that record, so hearts that run out afterwards cannot turn it into a loss.
  if (levelCtrl->numberStepDone >= levelCtrl->numberStep) storyGameScene->RecordWin();
}

void GamePlayStoryCtrl::CheckWinLose() {
  if (_GameState != GameState::Gameplay) return;
  // Loss is tested first: with no hearts and no recorded win, an empty target list does not count
  // as a win.
  if (levelCtrl->IsOutOfHearts() && !storyGameScene->IsWinRecorded()) {
    InLose();
  } else if (levelCtrl->listCorrectTarget.empty()) {
    InWin();
  }
}

void GamePlayStoryCtrl::TestLevel() {
  if (_GameState == GameState::Gameplay) InWin();
}

void GamePlayStoryCtrl::InWin() {
  _GameState = GameState::Win;
  UseProfile::SetBackFromStoryOpenPopUpComplete(true);
  storyGameScene->ClearAllEmotion();
  // Saved before the win routine starts, so the next chapter is set even if the player leaves
  // during it. InLose leaves the number alone, and the same chapter loads again.
  UseProfile::SetCurrentNewGamePlayLevel(SaturatingAdd(UseProfile::CurrentNewGamePlayLevel(), 1));
  StartRoutine(storyGameScene->Win());
}

void GamePlayStoryCtrl::InLose() {
  _GameState = GameState::Lose;
  StartRoutine(storyGameScene->OnLevelLose());
}

}  // namespace pelmora

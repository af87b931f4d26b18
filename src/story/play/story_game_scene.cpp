/*
 * Runs the story scene's buttons and the timed sequences that follow a win or a loss. The
 * sequences and button handlers reach the chapter, the rules and the tutorial through Story(), so
 * the chapter must be loaded before Init. RecordWin does the saving apart from the show, and Win
 * uses its answer to choose between counting up the points and going straight to the win screen.
 * The ways out of the scene wait for a click interstitial before they load anything.
 */
#include "story/play/story_game_scene.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/music_manager.h"
#include "app/save_controller.h"
#include "app/use_profile.h"
#include "engine/core/random.h"
#include "engine/core/saturating.h"
#include "engine/io/store.h"
#include "jigsaw/board/data_level_save.h"
#include "online/leaderboard/leaderboard_controller.h"
#include "services/ads/admob_ads.h"
#include "services/analytics/analytics_controller.h"
#include "story/chapter_ids.h"
#include "story/play/anim_controller.h"
#include "story/play/game_play_story_ctrl.h"
#include "story/play/level_ctrl.h"
#include "story/play/lose_box.h"
#include "story/play/scroll_ctrl.h"
#include "story/play/story_level.h"
#include "story/play/turtorial_ctrl.h"

namespace pelmora {
namespace {

/// A chapter earns the points of a board of this many pieces.
constexpr int kPiecesOfAChapter = 30;
constexpr float kCheerTime = 0.5f, kIrisClosingTime = 0.5f, kPanelFadeTime = 0.3f;
constexpr float kLoseBoxDelay = 0.5f;

// Needs a loaded chapter: currentStoryLevel is empty when none could be loaded.
const LevelData& Record() { return Story().currentStoryLevel->bundle; }

void LogResult(LevelStatus status) {
  AnalyticsController::LogLevelComplet(Record().ShowLevel(), ToString(LevelType::Story), status);
}

}  // namespace

void StoryGameScene::Init() {
  fillProgress->fillAmount = 0;
  hintBtn->Node().SetActive(!UseProfile::IsInFirtLevel() && !UseProfile::IsFirstPlay());
  hintBtn->onClick.Connect(this, &StoryGameScene::OnClickCheckHint);
  SetTextHint();
  backToHomeBtn->onClick.Connect(this, &StoryGameScene::OnClickBackHomeScene);
  txtTitle->text = Record().description;
  SetSolutionScreen();
}

void StoryGameScene::PlayEmoji(EmojiGame emoji) {
  // Sad shows no face; any value other than Fun falls to the thinking faces.
  if (emoji == EmojiGame::Sad) return;
  const auto& faces = emoji == EmojiGame::Fun ? emojiFunPrefabs : emojiThinkPrefabs;
  Emotions.push_back(Instantiate(faces.at(Random::Range(0, 2)), posSpawn));
}

void StoryGameScene::ClearAllEmotion() {
  // The list is emptied before the loop, so no reference to a destroyed face stays in it.
  for (const Ref<Object>& emotion : std::exchange(Emotions, {})) emotion->Destroy();
}

void StoryGameScene::OnClickCheckHint() {
  BuyHint(Owned(Story().turtorialCtrl.Get(), &TurtorialCtrl::CheckHint), true,
          std::to_string(UseProfile::CurrentLevel()));
}

void StoryGameScene::OnClickBackHomeScene() {
  feedback::Tap();
  AfterInterstitial("back_home", [this] {
    GameController::Instance()->currentScene = SceneType::MainHome;
    BackToStoryMenu();
  });
}

void StoryGameScene::OnClickNextLevel() {
  feedback::Tap();
  // Blocks further taps while the interstitial is up.
  blockRaycast->SetActive(true);
  AfterInterstitial("next_level", [this] { BackToStoryMenu(); });
}

void StoryGameScene::OnClickReplay() {
  feedback::Tap();
  AfterInterstitial("replay", [] {
    // The win moved the number on, to a chapter that may still be locked.
    UseProfile::SetCurrentNewGamePlayLevel(ChapterPlace(Record().levelId) + 1);
    Scenes::Load(Scenes::CurrentName());
  });
}

void StoryGameScene::BackToStoryMenu() {
  LogResult(LevelStatus::Fail);
  // IsBackHome has to be read here, before the next line clears it.
  UseProfile::SetBackFromStoryToHome(!UseProfile::IsBackHome());
  UseProfile::SetIsBackHome(false);
  GameController::Instance()->musicManager->PlayGameplaySceneBackgroundMusic();
  GameController::LoadScene(SceneName::HOME_SCENE);
}

void StoryGameScene::AfterInterstitial(const std::string& placement, Action then) {
  GameController::Instance()->admobAds->ShowInterstitialClick(true, placement, Owned(this, std::move(then)));
}

Routine StoryGameScene::OnLevelLose() {
  // Waits until the tray accepts drags again before it closes the target and brings up the box.
  co_await Until([this] { return controller->isCanDrag; });
  Story().turtorialCtrl->isLoopHint = false;
  RetireHintButton();
  Story().levelCtrl->InEndLevel();
  co_await Seconds(kLoseBoxDelay);
  LoseBox::Setup();
}

Routine StoryGameScene::Win() {
  const Ref<Object> hand = Story().turtorialCtrl->hand->Node();
  // Written already, unless the chapter was won some other way than by its last key.
  const bool isFirstCompletion = RecordWin();
  LogResult(LevelStatus::Pass);
  feedback::Pulse();
  GameController::Instance()->musicManager->PlayWinSound();
  hand->SetActive(false);
  RetireHintButton();
  PlayEmoji(EmojiGame::Fun);
  co_await Seconds(kCheerTime);

  Story().animCtrl->WinGameAnim();
  PlayIris(mask);
  // These fades take 0.3 seconds and the wait below 0.5, so the tray and the hearts are gone
  // before the win screen comes.
  FadeAndHide(controller->Node(), kPanelFadeTime);
  FadeAndHide(lifeChance, kPanelFadeTime);
  Story().levelCtrl->InEndLevel();
  co_await Seconds(kIrisClosingTime);

  if (Story().turtorialCtrl->EndTutorial()) StartRoutine(CallTutNextLevel(hand));
  if (isFirstCompletion) {
    ScaleLevelWin([this] { WinScene(); }, DataLevelSave::LocalPoint);
  } else {
    WinScene();
    // A repeated win earns no points, so the holder of the points text is hidden.
    txtPoint->Node().Parent()->SetActive(false);
  }
}

bool StoryGameScene::RecordWin() {
  // Empty means not yet written; otherwise the first answer is repeated. A new chapter thus still
  // gives true when Win asks again, although the save already calls it complete, and the points
  // are added just once.
  if (isFirstCompletion_) return *isFirstCompletion_;
  const Ref<GameController> app = GameController::Instance();
  const int id = Record().levelId;
  const bool isFirstCompletion = !app->saveController->IsLevelComplete(id);
  if (isFirstCompletion) {
    app->saveController->SetLevelComplete(id, true);
    app->leaderboardController->iqLeaderboard->CalculatePointOnWin(kPiecesOfAChapter, false, false, LevelType::Story);
  }
  // This must be tested before the next line sets the mark, or no chapter would ever count as
  // newly won.
  if (!DataLevelSave::IsLevelStoryComplete(id)) UseProfile::FirstWinStoryLevel = id;
  DataLevelSave::SetCompleteLevel(id, true);
  if (!UseProfile::GetReplayLevel(id)) {
    // The count stays at its maximum instead of overflowing.
    UseProfile::SetCurrentTodayCompletedLevelsEditorChoice(
        SaturatingAdd(UseProfile::CurrentTodayCompletedLevelsEditorChoice(), 1));
  }
  Story().turtorialCtrl->OnChapterWon();
  // The flush comes after OnChapterWon, so the tutorial's changes are written together with the
  // rest.
  Store::Flush();
  // Set last, because IsWinRecorded reports the win as written from here on.
  isFirstCompletion_ = isFirstCompletion;
  return isFirstCompletion;
}

void StoryGameScene::WinScene() {
  // The call can come late, from the end of the points animation, so the state is checked again
  // before the buttons are offered.
  if (Story()._GameState != GameState::Win) return;
  winUI->SetActive(true);
  Offer(nextLv, Owned(this, &StoryGameScene::OnClickNextLevel));
  Offer(homeBtn, Owned(this, &StoryGameScene::OnClickBackHomeScene));
  Offer(replayLv, Owned(this, &StoryGameScene::OnClickReplay));
  HideCounters();
}

}  // namespace pelmora

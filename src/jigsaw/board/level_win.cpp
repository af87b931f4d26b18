// The win sequence.

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/music_manager.h"
#include "app/save_controller.h"
#include "app/use_profile.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/saturating.h"
#include "engine/render/texture.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/game_scene.h"
#include "jigsaw/board/level.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "jigsaw/content/static_controller.h"
#include "online/leaderboard/leaderboard_controller.h"
#include "screens/popups/dialogue_rate.h"
#include "services/ads/admob_ads.h"

namespace pelmora {
namespace {

constexpr float kCheerTime = 1.5f;
constexpr float kTrayFadeTime = 0.3f;
/// The boards that follow earlier levels ship inside the app.
constexpr int kFirstLevelToFetchAhead = 3;

}  // namespace

Routine Level::Win() {
  if (std::exchange(isWin, true)) co_return;
  // The rate rule asks whether the level was won before, which the record keeping is about to change.
  const bool isShowRate = GamePlayController::Instance()->IsShowRate();
  const bool isFirstCompletion = RecordWin();
  Celebrate(isShowRate);
  co_await Seconds(kCheerTime);
  RevealPicture();
  co_await Seconds(kTrayFadeTime);
  OpenWinScreen(isFirstCompletion);
}

bool Level::RecordWin() {
  const Ref<GameController> app = GameController::Instance();
  const bool isFirstCompletion = !app->saveController->IsLevelComplete(bundle.levelId);
  if (isFirstCompletion) {
    app->saveController->SetLevelComplete(bundle.levelId, true);
    app->leaderboardController->iqLeaderboard->CalculatePointOnWin(
        bundle.pieceCount, bundle.unlockCondition == UnlockCondition::Ads,
        bundle.unlockCondition == UnlockCondition::Premium, bundle.levelType);
  }
  DataLevelSave::SetCompleteLevel(bundle.levelId, true);
  app->admobAds->ShowBannerCollap();
  AdvancePosition();
  if (isFirstCompletion) {
    // In the frame that records the completion, since there is no second chance to earn them.
    UseProfile::CalculateJigsaw(bundle.unlockCondition);
    UseProfile::isReciveJigsaw = true;
  }
  // The won marker, the quest's count and the next board's fetch too: a player who leaves, or a kill, before the win
  // screen must not leave a level paid for but never marked as won.
  if (!DataLevelSave::WasEverWon(bundle.levelId)) onPieceCompleted.Emit();
  DataLevelSave::MarkWon(bundle.levelId);
  Store::Flush();
  FetchNextAhead();
  return isFirstCompletion;
}

void Level::AdvancePosition() {
  if (bundle.levelType != LevelType::Normal) {
    if (UseProfile::GetReplayLevel(bundle.ShowLevel())) return;
    return UseProfile::SetCurrentTodayCompletedLevelsEditorChoice(
        SaturatingAdd(UseProfile::CurrentTodayCompletedLevelsEditorChoice(), 1));
  }
  const int current = UseProfile::CurrentLevel(), last = LevelConfigUtilities::MaxLevel();
  if (current <= last && current == UseProfile::LevelUnlock()) {
    UseProfile::SetLevelUnlock(current + 1);
    UseProfile::SetCurrentTodayCompletedLevels(SaturatingAdd(UseProfile::CurrentTodayCompletedLevels(), 1));
  }
  UseProfile::SetCurrentLevel(std::min(SaturatingAdd(current, 1), last));
}

void Level::FetchNextAhead() const {
  const int showLevel = bundle.ShowLevel();
  const auto next = LevelConfigUtilities::GetLevelBundleByShowId(showLevel + 1);
  if (showLevel >= kFirstLevelToFetchAhead && next)
    StaticController::Instance()->DownloadResource(next->fileId, ResourceKind::Board, {}, Transfer::Background);
}

void Level::Celebrate(bool isShowRate) {
  const Ref<GamePlayController> play = GamePlayController::Instance();
  feedback::Pulse();
  GameController::Instance()->musicManager->PlayWinSound();
  play->gameScene->RetireHintButton();
  if (isShowRate) DialogueRate::Setup();
  play->gameScene->PlayEmoji(EmojiGame::Fun);
  if (!skeletonGraphic) return;
  for (const Sprite& sprite : skeletonGraphic->CurrentRig().sprites) sprite.texture->Prefetch();
}

void Level::RevealPicture() {
  const Ref<GamePlayController> play = GamePlayController::Instance();
  play->state = StateGame::Win;
  play->gameScene->PlayIris(play->Mask, Owned(this, &Level::RunAnim));
  FadeAndHide(play->gameScene->controller->Node(), kTrayFadeTime);
}

void Level::OpenWinScreen(bool isFirstCompletion) {
  const Ref<GameScene> scene = GamePlayController::Instance()->gameScene;
  if (isFirstCompletion) return scene->ScaleLevelWin([scene] { scene->WinScene(); }, DataLevelSave::LocalPoint);
  scene->WinScene();
  scene->txtPoint->Node().Parent()->SetActive(false);
}

}  // namespace pelmora

#include "jigsaw/board/goals_post.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/music_manager.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/game_scene.h"
#include "jigsaw/board/level.h"
#include "services/ads/admob_ads.h"
#include "services/remoteconfig/remote_config_controller.h"

namespace pelmora {
namespace {

constexpr float kGapCloseTime = 0.4f, kRepackTime = 0.1f;
constexpr int kDefaultPiecesPerInterstitial = 3;

GamePlayController& Play() { return *GamePlayController::Instance(); }
HScrollController& Tray() { return *Play().gameScene->controller; }

void GiveBackInput() {
  Tray().blockRaycast->SetActive(false);
  Tray().isCanDrag = true;
}

}  // namespace

void GoalsPost::CheckCompletePiece() {
  // The slots of a closed region are inactive with it.
  if (wasActive || !Node().IsActive()) return;
  if (Distance(Node().WorldPosition(), piece->Node().WorldPosition()) >= kSnapDistance) return;
  GiveBackInput();
  wasActive = true;
  DataLevelSave::AddPlacedPiece(Play().level->bundle.levelId, id);
  CheckThisGoalsPost();
  if (Play().isPlaying) {
    Log::Debug("vibration========");
    feedback::Pulse(platform::Haptic::SoftImpact);
  }
  GameController::Instance()->musicManager->PlayPieceDoneSound();
}

void GoalsPost::CheckThisGoalsPost() {
  // Asked first, because the slot is about to leave its region's object.
  const Ref<Grass> region = Node().GetInParents<Grass>();
  thumnails->color = kWhite;
  PieceDone();
  Tray().scroll->SetEnabled(true);
  Tray().ForgetDonePress();
  Play().SortingLayer(this);
  ColorChange();
  region->CheckAllGoalsPost();
}

void GoalsPost::PieceDone() {
  if (!std::exchange(piece->isDone, true)) {
    piece->Node().SetActive(false);
    piece->Node().SetParent(Play().doneCanvas, Object::Keep::World);
    std::erase(Play().level->pieces, piece);
    Tray().RecordHomes();
  }
  if (Node().IsActive()) StartRoutine(CheckViewIndex());
  Play().gameScene->SetFillProgress(Play().level->currentGrass->Progress());
}

Routine GoalsPost::CheckViewIndex() {
  // A quick player's next press may come at any moment of this, and is left alone.
  co_await Seconds(kGapCloseTime);
  Tray().FitContent();
  co_await Seconds(kRepackTime);
  const int settled = ++Play().countPicesShowInter;
  if (Play().isPlaying && !DataLevelSave::GetCompleteLevel(Play().level->bundle.levelId) &&
      settled >= RemoteConfigController::GetIntConfig("count_pices_done_show_inter", kDefaultPiecesPerInterstitial)) {
    GameController::Instance()->admobAds->ShowInterstitial(false, "in_game", {}, {}, "", true);
  }
}

void GoalsPost::ColorChange() {
  Flash([this] {
    if (Play().state == StateGame::Playing) goalsPostCoroutine = StartRoutine(ShaderChange());
  });
}

Routine GoalsPost::ShaderChange() {
  // A quick player may have the next piece out by now, and that one keeps the blocker up.
  if (!Tray().HeldItem()) GiveBackInput();
  co_await Dissolve();
}

}  // namespace pelmora

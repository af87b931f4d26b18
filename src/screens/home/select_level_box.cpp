/*
 * Starts a never-won level at once, and for any other opens a panel with its progress, offering
 * either play or, when finished, watch and replay. Each start passes through `Leave`, then the
 * interstitial call, whose callback loads the board. `isLeaving_` ties these together: the first
 * tap sets it and later ones are ignored, until `SetUI` clears it for the next level.
 */
#include "screens/home/select_level_box.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/anim/tween.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/board/level.h"
#include "jigsaw/content/static_controller.h"
#include "screens/home/home_controller.h"
#include "screens/home/home_scene.h"
#include "services/ads/admob_ads.h"

namespace pelmora {
namespace {

constexpr float kScaleTime = 0.5f;

Tween ScaleTo(const Ref<Object>& body, float scale) {
  // Opening and closing can overlap, and two scales running at once would pull the body both ways.
  tween::Kill(body);
  return tween::Scale(body, scale, kScaleTime);
}

}  // namespace

void SelectLevelBox::Init() {
  board->scale = {0, 0};
  closeBtn->onClick.Connect(this, [this] {
    // Closing deactivates the whole object, which has to stay as a cover while a started level
    // loads.
    if (!isLeaving_) OnClose();
  });
  playBtn->onClick.Connect(this, &SelectLevelBox::OnClickPlay);
  watchBtn->onClick.Connect(this, &SelectLevelBox::OnClickPlay);
  replayBtn->onClick.Connect(this, &SelectLevelBox::OnClickReplay);
  ShowButtons(false);
}

void SelectLevelBox::SetUI(const LevelData& level) {
  Node().SetActive(true);
  bundle = level;
  isLeaving_ = false;
  // Comes after `bundle` and `isLeaving_` are set, since `OnClickPlay` relies on both.
  if (!DataLevelSave::WasEverWon(level.levelId)) return OnClickPlay();

  thumbnail->sprite = StaticController::DefaultSprite();
  const auto show = [this, levelId = level.levelId](const Sprite& preview) {
    // The preview may arrive when the panel already shows another level, whose picture it must not
    // replace.
    if (bundle.levelId == levelId) thumbnail->sprite = preview;
  };
  StaticController::Instance()->LoadSprite(level.previewImageId, {.owner = this, .success = show});
  ScaleTo(board, 1);
  descriptionText->text = fmt::format("Level {}: \"{}\"", level.ShowLevel(), level.description);

  const bool isComplete = DataLevelSave::GetCompleteLevel(level.levelId);
  // A completed level counts as full without looking at its pieces. One of 36 pieces with 12
  // placed shows 12/36 and the play button.
  const int done = isComplete ? level.pieceCount : DataLevelSave::CountPlacedPieces(level.levelId, level.pieceCount);
  ShowButtons(done == level.pieceCount);
  donePiece->text = fmt::format("{}/{}", done, level.pieceCount);
}

void SelectLevelBox::ShowButtons(bool isFinished) {
  playBtn->Node().SetActive(!isFinished);
  replayBtn->Node().SetActive(isFinished);
  watchBtn->Node().SetActive(isFinished);
}

bool SelectLevelBox::Leave() {
  // Sets the flag and tests its old value in one step, so only the first tap gets through.
  if (std::exchange(isLeaving_, true)) return false;
  feedback::Tap();
  ScaleTo(board, 0);
  return true;
}

void SelectLevelBox::OnClickPlay() {
  if (Leave()) StartLevel("play_click");
}

void SelectLevelBox::OnClickReplay() {
  if (!Leave()) return;
  DataLevelSave::ResetForReplay(bundle.levelId);
  StartLevel("replay_click");
  UseProfile::SetReplayLevel(bundle.ShowLevel(), true);
}

void SelectLevelBox::OnClose() {
  // Also stops the play and replay buttons from starting a level while the panel shrinks.
  isLeaving_ = true;
  feedback::Tap();
  ScaleTo(board, 0).OnComplete(this, [this] { Node().SetActive(false); });
}

void SelectLevelBox::StartLevel(const std::string& placement) {
  // The callback holds its own copy of the level, so a later change of `bundle` cannot alter what
  // is loaded.
  GameController::Instance()->admobAds->ShowInterstitialClick(
      false, placement, Owned(this, [this, level = bundle] { LoadBoard(level); }));
}

void SelectLevelBox::LoadBoard(const LevelData& level) {
  StaticController::Instance()->LoadAssetBundle<Level>(
      level.fileId,
      {.owner = this,
       .success = [level](const Ref<Level>& loaded) { loaded->PlayLevel(level); },
       .error =
           [id = level.fileId] {
             HomeController::Instance()->homeScene->ShowConnectionFailure(StaticController::Instance()->WhyFailed(id));
           }});
}

}  // namespace pelmora

// The win screen.

#include "app/feedback.h"
#include "app/game_controller.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/game_scene.h"
#include "jigsaw/board/level.h"
#include "jigsaw/board/tutorial_controller.h"
#include "jigsaw/content/save_image_to_gallery.h"
#include "online/leaderboard/leaderboard_element_ui.h"
#include "services/ads/admob_ads.h"
#include "services/analytics/analytics_controller.h"

namespace pelmora {
namespace {

constexpr float kClimbStep = 0.5f, kClimbPause = 0.1f;

// Needs a board in the scene, since an empty `level` is dereferenced here.
Level& Board() { return *GamePlayController::Instance()->level; }

}  // namespace

void GameScene::WinScene() {
  // `RevealPicture` sets this state before the win screen is opened; without it no button is
  // offered.
  const bool isWon = GamePlayController::Instance()->state == StateGame::Win;
  winUI->SetActive(isWon);
  if (isWon) Offer(saveImageBtn, Owned(this, &GameScene::OnClickSaveImage));
  if (isWon && Board().isEventLevel) {
    // An event board has no next level to go to, so the same button becomes the way home.
    nextLv->Node().GetInChildren<Text>()->text = "BACK HOME";
    Offer(nextLv, Owned(this, &GameScene::OnClickBackHomeScene));
  } else if (isWon) {
    homeBtn->Node().SetParent(winHomeSpot);
    homeBtn->Node().Stretch();
    // `Init` hides this button while the first level has not been won, so it may still be inactive
    // here.
    homeBtn->Node().SetActive(true);
    Offer(nextLv, Owned(this, &GameScene::OnClickNextLevel));
    Offer(homeBtn, Owned(this, &GameScene::OnClickBackHomeScene));
    Offer(replayLv, Owned(this, &GameScene::OnClickReplay));
    HideCounters();
    pieceCountObj->SetActive(false);
    if (Board().bundle.ShowLevel() == kFirstLevel) {
      AnalyticsController::LogTutLevelEnd(kFirstLevel);
      StartRoutine(CallTutNextLevel(GamePlayController::Instance()->tutorialController->hand->Node()));
    }
  }
  if (!Board().isEventLevel) LogResult(true);
}

void GameScene::OnClickNextLevel() {
  feedback::Tap();
  // Keeps further taps out while the advert is up and the scene changes. The player's position
  // already moved on when the win was recorded, so nothing is saved here.
  blockRaycast->SetActive(true);
  AfterInterstitial("next_level", [] { GameController::LoadScene(SceneName::HOME_SCENE); });
}

// Say level 7 was the newest: winning it moved both the position and the unlock mark to 8.
// `MakeCurrent` sets the position back to 7, so at the next win `AdvancePosition` finds 7 and 8
// unequal and unlocks nothing.
void GameScene::OnClickReplay() {
  feedback::Tap();
  AfterInterstitial("replay", [] {
    DataLevelSave::ResetForReplay(Board().bundle.levelId);
    // The win moved the position on, and a second win from there would unlock a level that was never played.
    Board().MakeCurrent();
    // The app's chosen board is not touched by play, so loading the scene again copies a fresh
    // one.
    GameController::LoadScene(SceneName::GAME_PLAY);
  });
}

void GameScene::OnClickSaveImage() {
  feedback::Tap();
  if (!SaveImageToGallery::IsImageReady()) {
    feedback::Notice(saveImageBtn->Node(), "Image is not ready yet!\nCheck your internet connection and try again!",
                     feedback::NoticeStyle::Text);
    return SaveImageToGallery::RetryDownloadImage(Board().bundle.fullImageId);
  }
  if (isWatchSaveVideoAds) return SaveFinalImageToGallery();
  const auto reward = [this] {
    // Set before the save starts, so that a failed save can be tried again without a second video.
    isWatchSaveVideoAds = true;
    SaveFinalImageToGallery();
  };
  GameController::Instance()->admobAds->ShowVideoReward(
      Owned(this, reward),
      Owned(this, [this] { feedback::Notice(saveImageBtn->Node(), "No AD available!", feedback::NoticeStyle::Text); }),
      {}, ActionWatchVideo::SaveImage);
}

void GameScene::SaveFinalImageToGallery() {
  // Only a failed save enables the button again; after a successful one it stays off.
  saveImageBtn->interactable = false;
  const auto saved = [this] {
    youSaveSuccessfullyTextObj->SetActive(true);
    saveImageObj->SetActive(false);
  };
  SaveImageToGallery::SaveCurrentImage(Board().realLevel, Owned(this, saved),
                                       Owned(this, [this] { saveImageBtn->interactable = true; }));
}

void GameScene::PlayLeaderboardUpdateAnim() { StartRoutine(ClimbLeaderboard()); }

Routine GameScene::ClimbLeaderboard() {
  leaderboardContainer->SetActive(true);
  const Ref<LayoutGroup> layout = leaderboardContainer->Get<LayoutGroup>();
  layout->Arrange();
  // The places are read after the layout has arranged the rows and before `BringToFront` can
  // change their order.
  std::vector<float> places;
  for (const Ref<Object>& row : leaderboardContainer->Children()) places.push_back(row->position.x);
  const Ref<Object> self = selfLeaderboardElementUI->Node();
  self->BringToFront();
  self->scale = Vec2(1);
  // An enabled layout could put the rows back while they slide.
  layout->SetEnabled(false);
  // With places p0, p1 and p2, the player starts at p2. The first step swaps the player with the
  // row at p1, the second with the row at p0, which leaves the player first and the other two in
  // their old order.
  for (int place = static_cast<int>(otherPlayerLeaderboardUis.size()) - 1; place >= 0; --place) {
    co_await Seconds(kClimbStep);
    tween::PositionX(self, places.at(place), kClimbStep);
    tween::PositionX(otherPlayerLeaderboardUis[place]->Node(), places.at(place + 1), kClimbStep);
  }
  co_await Seconds(kClimbPause);
  self->Get<Animator>()->SetEnabled(true);
}

}  // namespace pelmora

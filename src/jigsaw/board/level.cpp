/*
 * Takes a board from being chosen to being ready for play, and decides when it is won. `PlayLevel`
 * runs on the dormant board and leads to the play scene, where `Init` runs on the copy. From then
 * on full regions call `CheckGrass`, which moves play along the regions and starts the win after
 * the last.
 */
#include "jigsaw/board/level.h"

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/anim/skeleton_graphic.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/game_scene.h"
#include "jigsaw/content/save_image_to_gallery.h"
#include "screens/popups/daily_quest.h"
#include "services/analytics/analytics_controller.h"

namespace pelmora {

void Level::PlayLevel(const LevelData& levelData) {
  bundle = levelData;
  // Reads `bundle`, so the record has to be stored first.
  MakeCurrent();
  const Ref<GameController> app = GameController::Instance();
  app->currentLevel = this;
  Node().SetParent(app->levelHolder);
  SaveImageToGallery::PreDownloadImage(levelData.fullImageId);
  UseProfile::levelSelected = levelData;
  GameController::LoadScene(SceneName::GAME_PLAY);
}

void Level::MakeCurrent() const {
  const bool isNormal = bundle.levelType == LevelType::Normal;
  (isNormal ? UseProfile::SetCurrentLevel : UseProfile::SetCurrentLevelSpecial)(bundle.ShowLevel());
}

// The order matters. Settling a saved piece needs the slot's piece from `CreateSlot` and reads
// `currentGrass` for the progress bar, so both come before the save is applied. A board must have
// at least one region.
void Level::Init() {
  isWin = false;
  currentGrass = lsGrass.front();
  GetBgImage();
  CreateSlot();
  Anim();
  GameController::Instance()->dataLevelSave->UpdateLevelSave(bundle.levelId, *this);
  for (const Ref<GoalsPost>& slot : lsDataGoalsPost) slot->fadeValue = 0;
  if (bundle.levelId == kFirstLevel && !DataLevelSave::WasEverWon(kFirstLevel)) {
    AnalyticsController::LogTutLevelStart(kFirstLevel);
  }
  onPieceCompleted.Connect(this, [] { DailyQuest::OnLevelCompleted(); });
  AnalyticsController::LogStartLevel(bundle.ShowLevel(), ToString(bundle.levelType));
}

void Level::GetBgImage() {
  Log::Debug("bgImg is {}", bgImg ? "not null" : "null");
  const Ref<Image> background = GamePlayController::Instance()->bgImgLv;
  background->Node().SetActive(static_cast<bool>(bgImg));
  if (!bgImg) return;
  // The scene's background shows the same sprite, beneath the settled pictures.
  bgImg->Node().SetActive(false);
  background->sprite = bgImg->sprite;
}

void Level::CreateSlot() {
  const Ref<GameScene> scene = GamePlayController::Instance()->gameScene;
  // Shuffled before the pieces are made, so slots and pieces share one order.
  Shuffle(lsDataGoalsPost);
  for (const Ref<GoalsPost>& slot : lsDataGoalsPost) {
    slot->piece = pieces.emplace_back(Instantiate(scene->pieceTemplate, scene->contentInScrollView));
    slot->piece->Init(scene->controller);
    slot->piece->MakeFor(slot);
  }
  scene->controller->FreezeLayoutSoon();
}

void Level::Anim() {
  if (skeletonGraphic) skeletonGraphic->Node().SetActive(false);
}

void Level::RunAnim() {
  if (!skeletonGraphic) return;
  skeletonGraphic->Node().SetActive(true);
  if (!isEventLevel) skeletonGraphic->State().Set(0, AnimWin, true);
}

Ref<GoalsPost> Level::SlotWithId(int id) const {
  const auto found = std::ranges::find(lsDataGoalsPost, id, &GoalsPost::id);
  return found == lsDataGoalsPost.end() ? nullptr : *found;
}

// With three regions and the first two full, the loop steps `currentGrass` to the second, whose
// `Open` does nothing if it is open already, and then to the third. The last region has no
// successor, so it is checked separately.
void Level::CheckGrass() {
  for (size_t i = 0; i + 1 < lsGrass.size(); ++i) {
    if (!lsGrass[i]->completeGrass) continue;
    currentGrass = lsGrass[i + 1];
    currentGrass->Open();
  }
  if (lsGrass.back()->completeGrass) StartRoutine(Win());
}

void Level::TestLevel() {
  // `pieces` holds only unsettled ones. They are saved but not settled, so the list does not
  // shrink during the loop.
  for (const Ref<Piece>& piece : pieces) DataLevelSave::AddPlacedPiece(bundle.levelId, piece->id);
  OpenWin();
}

void Level::OpenWin() {
  GamePlayController::Instance()->gameScene->controller->Node().SetActive(false);
  StartRoutine(Win());
}

}  // namespace pelmora

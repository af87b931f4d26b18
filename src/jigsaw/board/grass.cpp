/*
 * Opens a region of the board and closes it once all its slots are settled. Each settled slot asks
 * for a recount, and a full region hands over to the board, which opens the next one or wins.
 */
#include "jigsaw/board/grass.h"

#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/game_scene.h"
#include "jigsaw/board/level.h"
#include "jigsaw/board/tutorial_controller.h"

namespace pelmora {
namespace {

constexpr float kOpenDelay = 1, kOpenTime = 1;
constexpr float kCloseTime = 0.3f;
constexpr Color kClosedOutline{0.3529412f, 0.3529412f, 0.3529412f, 0};

}  // namespace

void Grass::Open() {
  // A second run would take the cleared colour as the one to fade to, leaving the lines invisible.
  if (IsOpen()) return;
  Node().SetActive(true);
  const Color shown = std::exchange(outLine->color, kClear);
  tween::Tint(outLine, shown, kOpenTime).Delayed(kOpenDelay);
}

void Grass::CheckAllGoalsPost() {
  const Ref<GamePlayController> play = GamePlayController::Instance();
  count = static_cast<int>(std::ranges::count(lsGoalsPost, true, &GoalsPost::wasActive));
  if (count == 0) return;
  play->tutorialController->ResetAnimHint();
  play->gameScene->SetFillProgress(Progress());
  play->CountDonePiece();
  if (count < std::ssize(lsGoalsPost)) return;

  completeGrass = true;
  // A region filled within two seconds of opening still has its opening fade running.
  tween::Kill(outLine);
  tween::Tint(outLine, kClosedOutline, kCloseTime).OnComplete(this, [this] { outLine->Node().SetActive(false); });
  play->level->CheckGrass();
}

}  // namespace pelmora

#include "drive/solver.h"

#include <stdexcept>

#include "drive/tray_player.h"
#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/game_scene.h"
#include "jigsaw/board/level.h"

namespace pelmora {
namespace {

/// Of the pieces that fit the open region, the one that needs the least scrolling.
Ref<GoalsPost> HandiestSlot(const Level& board, const Object& tray) {
  std::vector<Ref<GoalsPost>> free = board.currentGrass->lsGoalsPost;
  std::erase_if(free, [](const Ref<GoalsPost>& slot) { return slot->wasActive; });
  if (free.empty()) throw std::runtime_error("the open region has no free slot");
  return std::ranges::min(free, {}, [&](const Ref<GoalsPost>& slot) {
    return Distance(slot->piece->Node().WorldPosition(), tray.WorldPosition());
  });
}

int SolveBoard(Driver& driver, const Ref<Level>& board, int count) {
  const Ref<SlidingTray> tray = GamePlayController::Instance()->gameScene->controller;
  TrayPlayer player(driver, tray);
  int placed = 0;
  for (; placed < count && !board->isWin; ++placed) {
    const Ref<GoalsPost> slot = HandiestSlot(*board, tray->Node());
    player.Place(slot->piece, slot->Node());
  }
  return placed;
}

}  // namespace

int Solve(Driver& driver, int count) {
  if (const auto play = GamePlayController::Instance(); play && play->level)
    return SolveBoard(driver, play->level, count);
  throw std::runtime_error("no board or chapter is being played");
}

}  // namespace pelmora

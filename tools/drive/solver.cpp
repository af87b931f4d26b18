/*
 * Plays the current board or chapter by choosing what goes where and leaving the pointer work to a
 * `TrayPlayer`. Both loops choose afresh before each placement, because the last one may have
 * scrolled the tray or opened something new. They end at the requested count or when the level is
 * finished; a choice or a placement that cannot be made throws.
 */
#include "drive/solver.h"

#include <stdexcept>

#include "drive/driver.h"
#include "drive/tray_player.h"
#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/game_scene.h"
#include "jigsaw/board/level.h"
#include "story/play/game_play_story_ctrl.h"
#include "story/play/level_ctrl.h"
#include "story/play/scroll_ctrl.h"

namespace pelmora {
namespace {

/// Of the pieces that fit the open region, the one that needs the least scrolling.
Ref<GoalsPost> HandiestSlot(const Level& board, const Object& tray) {
  // A copy, so striking out the filled slots leaves the board's own list alone.
  std::vector<Ref<GoalsPost>> free = board.currentGrass->lsGoalsPost;
  std::erase_if(free, [](const Ref<GoalsPost>& slot) { return slot->wasActive; });
  if (free.empty()) throw std::runtime_error("the open region has no free slot");
  // The list must not be empty here: `std::ranges::min` has no result for an empty range.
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

/// Taps through the opening dialogue and waits out the last key's reaction.
Ref<Target> AwaitOpenTarget(Driver& driver, const Ref<GamePlayStoryCtrl>& story) {
  // 150 tries with pauses of 0.2 seconds give a target about 30 seconds of game time to open.
  constexpr int kMostTries = 150;
  constexpr double kPause = 0.2;
  for (int tries = 0; tries < kMostTries && story && story->_GameState == GameState::Gameplay; ++tries) {
    // The target is looked for before the skip button, so dialogue is tapped away only while
    // nothing is open.
    if (const Ref<Target> target = story->levelCtrl->OpenTarget()) return target;
    if (Driver::Find("skipTextBtn")) driver.Tap("skipTextBtn");
    driver.Wait(kPause);
  }
  throw std::runtime_error("the chapter has no open target");
}

int SolveChapter(Driver& driver, const Ref<GamePlayStoryCtrl>& story, int count) {
  const Ref<LevelCtrl> rules = story->levelCtrl;
  TrayPlayer player(driver, story->hScrollController);
  int placed = 0;
  for (; placed < count && rules->numberStepDone < rules->numberStep; ++placed) {
    const Ref<Target> target = AwaitOpenTarget(driver, story);
    // The target may accept several keys; the first one listed is used.
    player.Place(rules->FindKey(target->listIDKeyCanDrag.at(0)), target->Node());
  }
  return placed;
}

}  // namespace

int Solve(Driver& driver, int count) {
  // The board is asked first, so it wins if a chapter is present as well. An instance without a
  // level counts as not being played.
  if (const auto play = GamePlayController::Instance(); play && play->level)
    return SolveBoard(driver, play->level, count);
  if (const auto story = GamePlayStoryCtrl::Instance(); story && story->currentStoryLevel)
    return SolveChapter(driver, story, count);
  throw std::runtime_error("no board or chapter is being played");
}

}  // namespace pelmora

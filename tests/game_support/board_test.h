#pragma once

#include "drive/tray_player.h"
#include "game_support/game_test.h"
#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/game_scene.h"
#include "jigsaw/board/level.h"

namespace pelmora {

/// Starts a level the way the home screen does, and plays until its board can be played.
void OpenBoard(Driver& drive, const LevelData& level);

/// The whole game, on a board.
class BoardTest : public GameTest {
 protected:
  /// The normal level of that show number, for a player who has just reached it, with these pieces placed before.
  void StartLevel(int showLevel, const std::string& saved = "");

  static GamePlayController& Play() { return *GamePlayController::Instance(); }
  static GameScene& Scene() { return *Play().gameScene; }
  static Level& Board() { return *Play().level; }
  static SlidingTray& Tray() { return *Scene().controller; }
  TrayPlayer Player() { return {*drive, Tray()}; }
  /// Solves what is left, and waits until the win screen's buttons answer.
  void WinAndWait();
};

}  // namespace pelmora

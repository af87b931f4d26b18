#pragma once

#include <vector>

#include "app/singleton.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace pelmora {

class GameScene;
class GoalsPost;
class Level;
class TutorialController;

enum class StateGame { Loading = 0, Playing = 1, Win = 2, Lose = 3, Pause = 4, Play = 5 };

/// The board scene's controller: copies the chosen board into the scene and holds what the scene's parts share.
class GamePlayController : public Singleton<GamePlayController> {
 public:
  Ref<GameScene> gameScene;
  Ref<TutorialController> tutorialController;
  /// Where settled pieces are put away.
  Ref<Object> doneCanvas;
  /// Holds the background and, over it, the pictures of the settled slots.
  Ref<Object> midCanvas;
  Ref<Image> bgImgLv;
  /// The template of the win's iris.
  Ref<Object> Mask;
  /// For developers; hidden.
  Ref<Button> btnTestLevel;

  /// The board on show. Empty when none was chosen.
  Ref<Level> level;
  /// The settled slots, by ascending id.
  std::vector<Ref<GoalsPost>> goalsPosts;
  StateGame state = StateGame::Loading;
  /// The player has tried a drag in this scene.
  bool isPlaying = false;
  /// Pieces settled since the last in-game interstitial.
  int countPicesShowInter = 0;
  /// Fixed-step seconds on the board, and whether they have passed the idle mark. They only feed a debug line; the
  /// hint button's pulse keeps its own timer in `TutorialController`.
  float timerCountUseHint = 0;
  bool isPlayanim = false;
  /// Set when the scene starts; nothing reads it.
  static inline bool isBannerShow = false;

  /// Writes the piece counter.
  void CountDonePiece();
  /// Puts a settled slot's picture among the others: in ascending id order, above the background.
  void SortingLayer(const Ref<GoalsPost>& slot);
  /// Whether this win brings up the rate dialog. Ask before the level is marked as won.
  bool IsShowRate() const;
  /// The first show number that does, and after it every fifth up to `last`.
  static bool IsRateLevel(int showLevel, int first, int last);

  /// The developer button: settles every piece and wins.
  void TestLevel();

  // The game calls none of these four; they stay because the board scene's interface names them.
  /// Restarts the idle timer.
  void ResetIsPlayAnim();
  /// Moves the last time online to now when it lies on another day.
  void ResetDay();
  /// Do nothing.
  void PlayAnimFly() {}
  void PlayAnimFlyOut() {}

  void FixedUpdate() override;

 private:
  void OnAwake() override;
  void Init();
  void InitLevel();
};

}  // namespace pelmora

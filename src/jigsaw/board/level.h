#pragma once

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "jigsaw/board/grass.h"
#include "jigsaw/board/piece.h"
#include "jigsaw/catalogue/level_data.h"

namespace engine {
class SkeletonGraphic;
}

namespace pelmora {

/// The id, and the show number, of the level that teaches the game.
constexpr int kFirstLevel = 1;

/// One level's board: its slots, in regions that open one after another. The one that a bundle gives stays dormant and
/// untouched by play; the play scene shows a copy of it.
class Level : public Component {
 public:
  static constexpr const char* AnimWin = "animation";

  // From the bundle.

  /// Names the saved picture.
  int realLevel = 0;
  /// A board of the jigsaw event has no win animation, and its win screen only leads home.
  bool isEventLevel = false;
  std::string Description;
  /// In opening order.
  std::vector<Ref<Grass>> lsGrass;
  /// Every slot; in tray order once the board is prepared.
  std::vector<Ref<GoalsPost>> lsDataGoalsPost;
  /// These two may be empty.
  Ref<Image> bgImg;
  Ref<SkeletonGraphic> skeletonGraphic;

  /// The level's record in the catalogue.
  LevelData bundle;
  /// The open region.
  Ref<Grass> currentGrass;
  /// The unsettled pieces, in tray order.
  std::vector<Ref<Piece>> pieces;
  bool isWin = false;
  /// At the level's first win ever.
  Signal<> onPieceCompleted;

  /// Makes this the chosen board and goes to the play scene.
  void PlayLevel(const LevelData& levelData);
  /// Sets the player's position, in this level's collection, to this level.
  void MakeCurrent() const;
  /// Prepares the copy in the play scene: fills the tray and settles the saved pieces.
  void Init();

  /// Empty when no slot has that id.
  Ref<GoalsPost> SlotWithId(int id) const;
  /// Opens the region after the last complete one, or wins.
  void CheckGrass();
  /// Records the win at once, then plays its effects and opens the win screen. Only the first call does anything.
  Routine Win();
  void RunAnim();

  /// For developers: saves every piece as placed, and wins.
  void TestLevel();
  void OpenWin();

  static void Shuffle(auto& list) { Random::Shuffle(list); }

 private:
  void GetBgImage();
  void CreateSlot();
  void Anim();

  /// True when this is the level's first completion ever.
  bool RecordWin();
  void AdvancePosition();
  void FetchNextAhead() const;
  void Celebrate(bool isShowRate);
  void RevealPicture();
  void OpenWinScreen(bool isFirstCompletion);
};

}  // namespace pelmora

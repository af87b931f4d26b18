#pragma once

#include <string>
#include <vector>

#include "app/prelude.h"

namespace pelmora {

class Level;

/// Each level's progress, in the key-value store, and a few flags of the story and the leaderboard. All ids are
/// level ids. Main thread only.
class DataLevelSave : public Component {
 public:
  /// Stored in place of the pieces of a level that a replay has reset.
  static constexpr const char* kReplayMark = "replace";

  // For this run only: what the last win hands to the win screens.
  static inline int PointLevel = 0;
  static inline int LocalPoint = 0;
  static inline int CurrentJigsaw = 0;

  void Init() {}

  /// The ids of the placed pieces in the order of their placing, each followed by a comma.
  static std::string GetSaveLevel(int level);
  static void SetSaveLevel(int level, std::string value);
  static void AddPlacedPiece(int level, int pieceId);
  /// Forgets the placed pieces and the finished mark, for a replay.
  static void ResetForReplay(int level);
  /// Nothing in the game asks for the count yet.
  static int TotalPicesDone(int idLevel);
  /// The placed pieces of a level of `pieceCount` pieces, counted as its board counts them: each of the ids 1 to
  /// `pieceCount` once, however often it was saved, and nothing else.
  static int CountPlacedPieces(int idLevel, int pieceCount);
  /// The placed pieces' ids; fields that are not numbers are skipped.
  static std::vector<int> PlacedPieces(int idLevel);
  /// Settles the saved pieces on a board that is being set up.
  void UpdateLevelSave(int idLevel, Level& level);

  /// Finished since its last replay.
  static bool GetCompleteLevel(int idLevel);
  static void SetCompleteLevel(int idLevel, bool value);
  /// Won at least once; never cleared.
  static bool WasEverWon(int idLevel);
  static void MarkWon(int idLevel);

  /// Story tokens. Until it is first set, it follows the levels already passed.
  static int TotalJigsaw();
  static void SetTotalJigsaw(int value);
  static bool IsLevelStoryComplete(int id);
  static void SetLevelStoryComplete(int id, bool value);
  /// False while a chapter's completion still has to be shown with its animation.
  /// Nothing in the game reads it yet.
  static bool IsLevelStoryAnimComplete(int id);
  static void SetLevelStoryAnimComplete(int id, bool value);
  /// The story has never been opened.
  static bool IsFirstStory();
  static void SetIsFirstStory(bool value);

  /// The player has changed the leaderboard name.
  static bool IsRename();
  static void SetIsRename(bool value);
  /// The leaderboard has been opened.
  static bool IsSuggestRank();
  static void SetIsSuggestRank(bool value);
  /// Nothing in the game reads or sets it yet: the jigsaw event cannot be played, so it is never suggested.
  static bool SuggestEvent();
  static void SetSuggestEvent(bool value);
};

/// An older form of a level's progress.
struct BoolSpecial {
  int id = 0;
  bool wasComplete = false;
};

struct LevelSave {
  int id = 0;
  std::vector<pelmora::BoolSpecial> lsSlotComplete;

  /// Null when no slot has that id.
  /// Nothing in the game calls it yet.
  pelmora::BoolSpecial* BoolSpecial(int slotId);
};

}  // namespace pelmora

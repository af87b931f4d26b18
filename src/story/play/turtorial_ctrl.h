#pragma once

#include "jigsaw/play/hint_hand.h"

namespace pelmora {

/// The story's hint hand. In the first chapter it shows the next move again and again; later, only for a hint.
class TurtorialCtrl : public HintHand {
 public:
  /// The hand may repeat by itself.
  bool isLoopHint = true;

  TurtorialCtrl();

  /// Scrolls to the key that the open target waits for, and moves from the one to the other.
  void CheckHint();

  /// The first chapter's tutorial is on: the hand repeats by itself and the hint button stays hidden. Its stored flag
  /// goes with the rest of the chapter's win, at the last key, so that a quit before the win screen cannot carry the
  /// tutorial into the next chapter; in this scene it stays on until the win sequence ends it.
  bool IsTutorialOn() const;
  /// The chapter's win is being written: clears the stored flag, and keeps the tutorial on until `EndTutorial`.
  void OnChapterWon();
  /// Ends what `OnChapterWon` kept on, which the win sequence does once it has shown the win; true when the tutorial
  /// was on. The win sequence writes the win first, so the stored flag is cleared by then.
  bool EndTutorial();

 private:
  void Update() override;
  void MoveHand(int id, Vec2 to);

  float currentTime = 0;
  /// The stored flag went with the chapter's win, and the win sequence has not yet ended the tutorial.
  bool isTutorialWon_ = false;
};

}  // namespace pelmora

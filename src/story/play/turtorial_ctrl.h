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

 private:
  void Update() override;
  void MoveHand(int id, Vec2 to);

  float currentTime = 0;
};

}  // namespace pelmora

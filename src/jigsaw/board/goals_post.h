#pragma once

#include "jigsaw/play/settle_effect.h"

namespace pelmora {

class Piece;

/// A slot of a board. Its picture, `thumnails`, is its parent object's, and is transparent until the slot is settled.
/// No two slots of a board have one id.
class GoalsPost : public SettleEffect {
 public:
  /// A dragged piece settles when it comes closer to its slot than this.
  static constexpr float kSnapDistance = Units(0.5f);

  int id = 0;
  /// The tray piece made for this slot.
  Ref<Piece> piece;
  /// Settled.
  bool wasActive = false;

  /// Settles and saves the piece when it is near enough and the region is open.
  void CheckCompletePiece();
  /// All that follows from `wasActive` being set, by a drag or by saved progress.
  void CheckThisGoalsPost();

 private:
  void PieceDone();
  /// Tidies the tray once its gap has closed, and counts toward the in-game interstitial.
  Routine CheckViewIndex();
  void ColorChange();
  Routine ShaderChange();
};

}  // namespace pelmora

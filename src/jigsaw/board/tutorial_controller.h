#pragma once

#include "jigsaw/play/hint_hand.h"

namespace pelmora {

class GoalsPost;

/// The board's hint: a hand that carries on showing where the next piece goes until the screen is touched. In the first
/// level it comes by itself to a player who hesitates; later, hesitating makes the hint button pulse.
class TutorialController : public HintHand {
 public:
  TutorialController();

  /// Empty outside the board scene.
  /// Nothing in the game calls it yet: the board reaches the hint through `GamePlayController::tutorialController`.
  static Ref<TutorialController> Instance() { return instance_; }

  /// Seconds without a touch.
  float time = 0;
  bool isHandBusy = false;

  /// Shows the first free slot of the open region.
  void CheckHint();
  /// The first level, until it is finished; a replay clears the finished mark, and so teaches it again.
  static bool IsTeaching();

  void Awake() override;
  void Update() override;

 private:
  void Teach();
  void SuggestHint();
  void RunHand(const Ref<GoalsPost>& slot);
  void MoveHand(const Ref<GoalsPost>& slot);
  void EndHand(const Ref<GoalsPost>& slot);

  static inline Ref<TutorialController> instance_;
  /// No touch since the last hint began.
  bool _isReRun = true;
};

}  // namespace pelmora

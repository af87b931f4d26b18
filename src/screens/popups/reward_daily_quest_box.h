#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/popups/base_box.h"

namespace pelmora {

/// A popup that pays for the day's quest, doubled by a video. The home screen pays from its gift instead.
class RewardDailyQuestBox : public SingleBox<RewardDailyQuestBox> {
 public:
  Ref<Button> claimRewardBtn, claimX2RewardBtn, closeBtn;
  Ref<Text> rewardText;

  /// Nothing in the game opens it yet.
  static Ref<RewardDailyQuestBox> Setup();

 private:
  void OnAwake() override;
  void Offer();
  void ClaimDoubled();
  void Pay(const Button& from, int multiplier);

  TaskHandle revealClaim_;
};

}  // namespace pelmora

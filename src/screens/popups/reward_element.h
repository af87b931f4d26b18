#pragma once

#include "app/prelude.h"
#include "engine/ui/text.h"

namespace pelmora {

/// The number that follows `shown` while `value` counts up to its double, in about ten steps.
int NextDoublingStep(int shown, int value);

/// One reward of a reward box: its animation or else its icon, and its amount.
class RewardElement : public Component {
 public:
  bool smallRewardElement = false;
  Ref<Object> animParent;
  Ref<Image> iconImg;
  Ref<Text> valueTxt;
  /// Shown once the cell has popped in.
  Ref<Object> rotateObj;
  /// A light that turns behind the reward.
  Ref<Object> aura;

  virtual void Init(const Sprite& iconSpr, int amount, const Ref<Object>& rewardAnim, bool isAnim);
  /// A reward that is a character has no cell.
  void Init(int playerId);
  /// Nothing in the game calls it yet.
  void MakeX2() { StartRoutine(CountToDouble()); }

 protected:
  void Update() override;
  void ShowIcon(const Sprite& iconSpr);

 private:
  Routine CountToDouble();

  int value = 0;
};

/// A reward of a pack, which shows its icon together with its animation.
class RewardPackElement : public RewardElement {
 public:
  using RewardElement::Init;
  void Init(const Sprite& iconSpr, int amount, const Ref<Object>& rewardAnim, bool isAnim) override;
};

}  // namespace pelmora

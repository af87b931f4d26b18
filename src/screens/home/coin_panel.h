#pragma once

#include "app/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace pelmora {

/// A coin counter, from which each change drops as a number.
class CoinPanel : public Component {
 public:
  static constexpr const char* kPath = "UI/CoinPanel";

  Ref<Image> coinIcon;
  Ref<Text> coinAmountTxt;
  /// Carries the change's `Text`.
  Ref<Object> coinEffectTextRect;
  Ref<Button> freeCoinButton;

  /// Nothing in the game calls these two yet.
  void DOEffectTextCoin(int valueChange);
  void UpdateUI() {}

 private:
  void Start() override;
  void SetChangeText(std::string text);
};

}  // namespace pelmora

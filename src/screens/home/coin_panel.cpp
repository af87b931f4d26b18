/*
 * Shows a coin change as a signed number that slides from y 0 to -100 and is then blanked. Each
 * new change first kills the running slide, so an old slide can't move or clear its number.
 */
#include "screens/home/coin_panel.h"

#include "app/feedback.h"
#include "engine/anim/tween.h"

namespace pelmora {

void CoinPanel::Start() {
  SetChangeText("");
  freeCoinButton->onClick.Connect(this, feedback::SecondClick);
}

void CoinPanel::SetChangeText(std::string text) {
  tween::Kill(coinEffectTextRect);
  coinEffectTextRect->Get<Text>()->text = std::move(text);
  coinEffectTextRect->position.y = 0;
}

void CoinPanel::DOEffectTextCoin(int valueChange) {
  constexpr float kDrop = 100;
  constexpr float kDropTime = 0.66f;
  SetChangeText(fmt::format("{} {}", valueChange < 0 ? '-' : '+', std::llabs(valueChange)));
  tween::PositionY(coinEffectTextRect, -kDrop, kDropTime).OnComplete(this, [this] { SetChangeText(""); });
}

}  // namespace pelmora

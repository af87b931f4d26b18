/*
 * Sends coins jumping from one point to another, one after the other, then destroys them and
 * itself. `Setup` builds the effect and its coins, then calls `Move`, which hides the coins at the
 * start and launches the routine.
 */
#include "screens/home/coin_effect_move.h"

#include "app/game_controller.h"
#include "app/music_manager.h"
#include "engine/anim/tween.h"
#include "engine/core/scenes.h"
#include "engine/ui/graphic.h"
#include "screens/popups/path_prefabs.h"

namespace pelmora {
namespace {

constexpr float kJumpHeight = Units(2);
constexpr float kLandingScale = 0.5f;
constexpr float kCoinInterval = 0.1f;

}  // namespace

Ref<CoinEffectMove> CoinEffectMove::Setup(Ref<Object> parent, Vec2 _startPos, Vec2 _endPos, int numberOfCoins) {
  // One effect at a time: while another is found the request is dropped and the caller gets null.
  if (Scenes::Find<CoinEffectMove>()) return nullptr;
  Log::Debug("CoinEffectMove - Setup");
  const auto effect = Templates::Instantiate<CoinEffectMove>(PathPrefabs::COIN_EFFECT_MOVE, parent);
  Log::Debug("CoinEffectMove - Instantiated");
  effect->startPosition = _startPos;
  effect->endPosition = _endPos;
  for (int i = 0; i < numberOfCoins; ++i) {
    const Ref<Object> coin = Templates::Instantiate(PathPrefabs::COIN_PREFAB, parent);
    Log::Debug("CoinEffectMove - {}", coin->name);
    effect->coinTransformList.push_back(coin);
  }
  effect->Move();
  return effect;
}

void CoinEffectMove::Move() {
  moving_.Stop();
  for (const Ref<Object>& coin : coinTransformList) {
    tween::Kill(coin);
    // Hidden until its turn, so that waiting coins do not show as a pile at the start.
    coin->Get<Image>()->SetEnabled(false);
    coin->SetWorldPosition(startPosition);
  }
  moving_ = StartRoutine(MoveCoins());
}

Routine CoinEffectMove::MoveCoins() {
  GameController::Instance()->musicManager->PlayCoinEffectMoveSound();
  Tween lastJump;
  for (const Ref<Object>& coin : coinTransformList) {
    const Ref<Image> image = coin->Get<Image>();
    image->SetEnabled(true);
    coin->scale = {1, 1};
    tween::Scale(coin, kLandingScale, MOVE_DURATION);
    lastJump = tween::Jump(coin, endPosition, kJumpHeight, 1, MOVE_DURATION).OnComplete(image, [image] {
      image->SetEnabled(false);
    });
    co_await Seconds(kCoinInterval);
  }
  // Coins start in order with equal durations, so the last one launched is the last to land.
  co_await lastJump;
  // The coins were created under `parent`, not under this node, so they are destroyed one by one.
  for (const Ref<Object>& coin : coinTransformList) coin->Destroy();
  Node().Destroy();
}

}  // namespace pelmora

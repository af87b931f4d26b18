/*
 * Turns requests for notices and icons into pooled `MoneyEffect` objects. `Spawn` takes a free
 * effect or makes one, activates it, places it and sets what it follows; its caller then starts a
 * style on it. An effect returns to the pool by deactivating its own node, so nothing is handed
 * back here. Flights of several icons run as a routine that spawns them one after another.
 */
#include "screens/effects/money_effect_controller.h"

#include "engine/core/random.h"

namespace pelmora {
namespace {

constexpr int kFewestIcons = 7;
constexpr int kMostIcons = 9;
constexpr float kSprayInterval = 0.04f;
constexpr float kSprayScatter = Units(0.3f);

void ShowNotice(MoneyEffect& effect, const std::string& text, Color color, bool isShort) {
  isShort ? effect.SetMoveTextFlyUpTypePlayer(text, color) : effect.SetMoveTextFlyUp(text, color);
}

}  // namespace

void MoneyEffectController::SpawnEffectText_FlyUp(Vec2 posSpawn, const std::string& value, Color colorText,
                                                  bool isSpawnItemPlayer, bool isFollowObject,
                                                  Ref<Object> objectFollow) {
  ShowNotice(*Spawn(TypeMoveEffect::FlyUp, posSpawn, isFollowObject ? objectFollow : nullptr), value, colorText,
             isSpawnItemPlayer);
}

void MoneyEffectController::SpawnEffectText_MoveDown(Vec2 posSpawn, const std::string& value, Color colorText,
                                                     bool isSpawnItemPlayer, bool isFollowObject,
                                                     Ref<Object> objectFollow) {
  ShowNotice(*Spawn(TypeMoveEffect::MoveDown, posSpawn, isFollowObject ? objectFollow : nullptr), value, colorText,
             isSpawnItemPlayer);
}

void MoneyEffectController::SpawnEffect_FlyUp(Vec2 posSpawn, GiftType itemType, int value, Color colorText,
                                              bool isSpawnItemPlayer, bool isFollowObject, Ref<Object> objectFollow,
                                              TypeMoveEffect typeMove) {
  const Ref<MoneyEffect> effect = Spawn(typeMove, posSpawn, isFollowObject ? objectFollow : nullptr);
  isSpawnItemPlayer ? effect->SetMoveFlyUpCoinPlayer(itemType, value, colorText)
                    : effect->SetMoveFlyUp(itemType, value, colorText);
}

void MoneyEffectController::SpawnEffect_GoDestination(Vec2 posSpawn, GiftType itemType, int /*value*/,
                                                      Action actionCome, Vec2 posCome, bool isFollowObject,
                                                      Ref<Object> objectFollow) {
  // The range excludes its upper end, hence the + 1. Passing the action twice gives it to the
  // later icons as well as the first.
  StartRoutine(Spray(Random::Range(kFewestIcons, kMostIcons + 1), posSpawn, itemType, posCome,
                     isFollowObject ? objectFollow : nullptr, actionCome, actionCome));
}

void MoneyEffectController::SpawnEffect_GoDestination2(Vec2 posSpawn, GiftType itemType, int /*value*/,
                                                       Action actionCome, Vec2 posCome, bool isFollowObject,
                                                       Ref<Object> objectFollow, int NumSpawn) {
  StartRoutine(Spray(NumSpawn, posSpawn, itemType, posCome, isFollowObject ? objectFollow : nullptr, actionCome, {}));
}

// The arguments are taken by value because the routine outlives the call that started it. Nine
// icons start 0.04 s apart, the last about 0.32 s after the first, and each takes 0.8 s to land,
// so the whole lasts about 1.12 s.
Routine MoneyEffectController::Spray(int count, Vec2 from, GiftType itemType, Vec2 to, Ref<Object> followed,
                                     Action first, Action others) {
  for (int i = 0; i < count; ++i) {
    const Vec2 scatter{Random::Range(0.f, kSprayScatter), Random::Range(0.f, kSprayScatter)};
    Spawn(TypeMoveEffect::MoveToCome, from + scatter, followed)->SetUpMoveCome(itemType, to, i == 0 ? first : others);
    // Real time, like the unscaled tweens of the icons, so that both keep the same pace whatever
    // the time scale.
    co_await RealSeconds(kSprayInterval);
  }
}

// Effects are kept apart by kind because `Fly` reads the kind to choose its direction. The result
// is still inactive and so still counts as free: a second call before activation would return the
// same one.
Ref<MoneyEffect> MoneyEffectController::GetPool(TypeMoveEffect type) {
  for (const Ref<MoneyEffect>& effect : poolEffect) {
    if (effect->typeMoveEffect == type && !effect->Node().IsActiveSelf()) return effect;
  }
  const Ref<MoneyEffect> effect = poolEffect.emplace_back(Instantiate(moneyEffectPrefab, parentPool));
  effect->typeMoveEffect = type;
  effect->Node().SetActive(false);
  return effect;
}

Ref<MoneyEffect> MoneyEffectController::Spawn(TypeMoveEffect type, Vec2 position, Ref<Object> followed) {
  const Ref<MoneyEffect> effect = GetPool(type);
  effect->Node().SetActive(true);
  effect->Node().SetWorldPosition(position);
  // Has to come after the position is set, because `Follow` measures its offset from there.
  effect->Follow(std::move(followed));
  return effect;
}

void MoneyEffectController::InitState(Vec2 energy, Vec2 coin, Vec2 gem) {
  posDestination_Enegry = energy;
  posDestination_Coin = coin;
  posDestination_Gem = gem;
}

}  // namespace pelmora

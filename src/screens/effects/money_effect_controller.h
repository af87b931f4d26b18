#pragma once

#include <string>
#include <vector>

#include "screens/effects/money_effect.h"

namespace pelmora {

/// The fly-up notices and flying reward icons. It lives on the app root, so an effect outlasts the scene that asked
/// for it; wrap an arrival action in `Owned`. Positions are in world space. `isSpawnItemPlayer` picks the short style.
class MoneyEffectController : public Component {
 public:
  using TypeMoveEffect = MoneyEffect::TypeMoveEffect;

  Ref<MoneyEffect> moneyEffectPrefab;
  Ref<Object> parentPool;

  void SpawnEffectText_FlyUp(Vec2 posSpawn, const std::string& value, Color colorText, bool isSpawnItemPlayer = false,
                             bool isFollowObject = false, Ref<Object> objectFollow = nullptr);
  /// Nothing in the game calls it yet.
  void SpawnEffectText_MoveDown(Vec2 posSpawn, const std::string& value, Color colorText,
                                bool isSpawnItemPlayer = false, bool isFollowObject = false,
                                Ref<Object> objectFollow = nullptr);
  void SpawnEffect_FlyUp(Vec2 posSpawn, GiftType itemType, int value, Color colorText, bool isSpawnItemPlayer = false,
                         bool isFollowObject = false, Ref<Object> objectFollow = nullptr,
                         TypeMoveEffect typeMove = TypeMoveEffect::FlyUp);
  /// Seven to nine icons, whatever the value; each runs `actionCome` when it arrives.
  void SpawnEffect_GoDestination(Vec2 posSpawn, GiftType itemType, int value, Action actionCome, Vec2 posCome,
                                 bool isFollowObject = false, Ref<Object> objectFollow = nullptr);
  /// `NumSpawn` icons; only the first runs `actionCome`.
  /// Nothing in the game calls it yet.
  void SpawnEffect_GoDestination2(Vec2 posSpawn, GiftType itemType, int value, Action actionCome, Vec2 posCome,
                                  bool isFollowObject, Ref<Object> objectFollow, int NumSpawn);

  /// A free effect of that kind.
  Ref<MoneyEffect> GetPool(TypeMoveEffect type);

  Vec2 posDestination_Enegry{0, 0}, posDestination_Coin{0, 0}, posDestination_Gem{0, 0};
  /// Nothing in the game calls it yet.
  void InitState(Vec2 energy, Vec2 coin, Vec2 gem);

 private:
  Ref<MoneyEffect> Spawn(TypeMoveEffect type, Vec2 position, Ref<Object> followed);
  Routine Spray(int count, Vec2 from, GiftType itemType, Vec2 to, Ref<Object> followed, Action first, Action others);

  std::vector<Ref<MoneyEffect>> poolEffect;
};

}  // namespace pelmora

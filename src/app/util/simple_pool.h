#pragma once

#include <vector>

#include "app/prelude.h"

namespace pelmora {

/// Recycles copies of a template instead of making and destroying them; one pool per template. A new copy goes
/// under the scene's root and a recycled one stays where it was parked. Positions are in world space.
class SimplePool {
 public:
  static constexpr int DEFAULT_POOL_SIZE = 3;

  static void Init(const Ref<Object>& prefab, int qty = DEFAULT_POOL_SIZE);

  static Ref<Object> Spawn(const Ref<Object>& prefab, Vec2 position = {0, 0}, float rotation = 0);
  /// Nothing in the game spawns through this typed form yet.
  template <std::derived_from<Component> T>
  static Ref<T> Spawn(const Ref<T>& prefab, Vec2 position = {0, 0}, float rotation = 0) {
    return Spawn(Ref<Object>(prefab->Node()), position, rotation)->template Get<T>();
  }

  /// Parks `obj` after running `actionDespawn`. An object that no pool made is destroyed.
  static void Despawn(const Ref<Object>& obj, const Action& actionDespawn = {});

  /// Spawns `qty` objects and parks them all again.
  /// Nothing in the game preloads, counts or clears a pool yet.
  static std::vector<Ref<Object>> Preload(const Ref<Object>& prefab, int qty = 1, const Ref<Object>& parent = nullptr);
  /// Parks `qty` new objects, however many are parked already.
  static void PoolPreLoad(const Ref<Object>& prefab, int qty, const Ref<Object>& parent = nullptr);

  /// How many objects are parked.
  static int GetStackCount(const Ref<Object>& prefab);
  /// Forgets every pool; the objects stay where they are.
  static void ClearPool();
};

}  // namespace pelmora

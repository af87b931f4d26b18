/*
 * Reuses objects cloned from templates, with one pool per template in the current world. Spawning
 * takes a parked object or clones a new one, places it and then activates it. Despawning finds the
 * owner through its member list, deactivates the object and parks it for the next spawn.
 */
#include "app/util/simple_pool.h"

#include <deque>
#include <list>

#include "engine/core/scenes.h"
#include "engine/core/world.h"

namespace pelmora {
namespace {

struct Pool {
  Ref<Object> prefab;
  std::deque<Ref<Object>> _inactive;
  std::vector<Ref<Object>> MemberIDs;
  int _nextId = 1;

  /// Still inactive, so that it can be placed before it wakes.
  Ref<Object> Make(const Ref<Object>& parent) {
    const Ref<Object> made = prefab->Clone();
    made->name = fmt::format("{} ({})", prefab->name, _nextId++);
    made->SetActive(false);
    made->SetParent(parent ? parent : Scenes::Root() ? Scenes::Root() : Scenes::Survivors());
    // Drops members that no longer exist, so the list does not grow with dead entries.
    std::erase(MemberIDs, nullptr);
    MemberIDs.push_back(made);
    return made;
  }

  Ref<Object> Take() {
    std::erase(_inactive, nullptr);
    if (_inactive.empty()) return Make(nullptr);
    // The object parked longest is reused first.
    const Ref<Object> parked = _inactive.front();
    _inactive.pop_front();
    return parked;
  }

  bool Owns(const Ref<Object>& object) const { return std::ranges::find(MemberIDs, object) != MemberIDs.end(); }
};

std::list<Pool>& Pools() { return World::Current().State<std::list<Pool>>(); }

// The pointer stays good while other pools come and go, because a list does not move its elements.
Pool* PoolOf(const Ref<Object>& prefab) {
  const auto found = std::ranges::find(Pools(), prefab, &Pool::prefab);
  return prefab && found != Pools().end() ? &*found : nullptr;
}

Pool& RequirePool(const Ref<Object>& prefab) {
  if (!prefab) throw std::invalid_argument("a pool needs a template");
  SimplePool::Init(prefab);
  return *PoolOf(prefab);
}

}  // namespace

void SimplePool::Init(const Ref<Object>& prefab, int qty) {
  if (!prefab || PoolOf(prefab)) return;
  // A pool whose template is gone stays while it has living members, so that `Despawn` still
  // recognises them.
  Pools().remove_if(
      [](const Pool& pool) { return !pool.prefab && std::ranges::none_of(pool.MemberIDs, &Ref<Object>::Get); });
  // `qty` only reserves room for members; no object is made here.
  Pools().emplace_back(Pool{.prefab = prefab}).MemberIDs.reserve(std::max(qty, 0));
}

Ref<Object> SimplePool::Spawn(const Ref<Object>& prefab, Vec2 position, float rotation) {
  const Ref<Object> spawned = RequirePool(prefab).Take();
  spawned->SetWorldPosition(position);
  spawned->rotation = rotation;
  spawned->SetActive(true);
  return spawned;
}

void SimplePool::Despawn(const Ref<Object>& obj, const Action& actionDespawn) {
  if (!obj) return;
  const auto pool = std::ranges::find_if(Pools(), [&](const Pool& pool) { return pool.Owns(obj); });
  if (pool == Pools().end()) {
    Log::Warning("Object '{}' wasn't spawned from a pool. Destroying it instead.", obj->name);
    obj->Destroy();
    return;
  }
  Call(actionDespawn);
  // An object that is already inactive is not parked again; queued twice, it could be handed to
  // two spawns.
  if (!obj->IsActiveSelf()) return;
  obj->SetActive(false);
  pool->_inactive.push_back(obj);
}

std::vector<Ref<Object>> SimplePool::Preload(const Ref<Object>& prefab, int qty, const Ref<Object>& parent) {
  Init(prefab, qty);
  std::vector<Ref<Object>> spawned;
  for (int i = 0; i < qty; ++i) {
    spawned.push_back(Spawn(prefab));
    if (parent) spawned.back()->SetParent(parent);
  }
  // Parking waits until all are spawned. Done inside the loop, it would let one object be taken
  // again and again instead of filling the pool.
  for (const Ref<Object>& object : spawned) Despawn(object);
  return spawned;
}

// Adds `qty` new clones whatever is already parked, and never activates them, unlike `Preload`.
void SimplePool::PoolPreLoad(const Ref<Object>& prefab, int qty, const Ref<Object>& parent) {
  Pool& pool = RequirePool(prefab);
  for (int i = 0; i < qty; ++i) pool._inactive.push_back(pool.Make(parent));
}

int SimplePool::GetStackCount(const Ref<Object>& prefab) {
  const Pool* pool = PoolOf(prefab);
  return pool ? static_cast<int>(std::ranges::count_if(pool->_inactive, &Ref<Object>::Get)) : 0;
}

// Forgets the pools without destroying their objects; despawning one of those later destroys it.
void SimplePool::ClearPool() { Pools().clear(); }

}  // namespace pelmora

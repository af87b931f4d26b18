/*
 * Answers lookups in a rig's data: items by name, a timeline's value at a time, and the merging of
 * one skin into another. Name searches are linear, and the first of several equal names is found.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
const T* Named(const std::vector<T>& items, std::string_view name) {
  const auto found = std::ranges::find(items, name, &T::name);
  // The pointer leads into the vector, so it lasts until the vector changes.
  return found == items.end() ? nullptr : &*found;
}

template <class T>
int IndexOf(const std::vector<T>& items, std::string_view name) {
  const T* item = Named(items, name);
  return item ? static_cast<int>(item - items.data()) : kNoIndex;
}

}  // namespace

void Skin::Add(const Skin& other) {
  // The other skin wins where both replace an image; the rest stays.
  for (const auto& [replaced, image] : other.images) images[replaced] = image;
}

float Timeline::ValueAt(float time) const {
  // Finds the first key strictly later than `time`, so the division below cannot be by zero, even
  // with two keys at one moment.
  const auto next = std::ranges::upper_bound(*keys, time, {}, &Keyframe::time);
  // Before the first key its value holds. There must be at least one key.
  if (next == keys->begin()) return next->value;
  const Keyframe& last = *std::prev(next);
  // A key without an ease is a jump: the earlier value holds until its time.
  if (next == keys->end() || !next->ease) return last.value;
  // From 10 at 1 second to 20 at 3, a linear ease gives 15 at 2.
  return Lerp(last.value, next->value, Evaluate(*next->ease, (time - last.time) / (next->time - last.time)));
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const { return Named(animations, name); }
const Skin* SkeletonData::FindSkin(std::string_view name) const { return Named(skins, name); }
int SkeletonData::FindBone(std::string_view name) const { return IndexOf(bones, name); }
int SkeletonData::FindSlot(std::string_view name) const { return IndexOf(slots, name); }

}  // namespace engine

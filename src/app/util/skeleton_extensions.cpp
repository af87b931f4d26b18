/*
 * Plays animations on one track of a rig and dresses the rig in merged skins and slot tints. The
 * form that takes a priority keeps a record per graphic in `animDic` and consults it before it
 * replaces anything. The forms that take skins set the track directly and leave the record alone;
 * it stops counting because its entry is no longer the current one.
 */
#include "app/util/skeleton_extensions.h"

#include <algorithm>
#include <map>

namespace pelmora::SkeletonExtensions {
namespace {

constexpr int kTrack = 1;

struct Playing {
  AnimInfo info;
  /// The record holds only while this is on the track: an animation that was replaced never completes, and would
  /// otherwise keep out all of a lower priority for good.
  std::weak_ptr<TrackEntry> entry;
};

std::map<const SkeletonGraphic*, Playing> animDic;

}  // namespace

void Initialize(Component& component, bool isOverride) {
  auto* anim = dynamic_cast<SkeletonGraphic*>(&component);
  if (!anim) throw std::invalid_argument(component.Node().name + " plays no rig");
  anim->Initialize(isOverride);
}

AnimInfo SetAnimation(SkeletonGraphic& anim, const std::string& name, bool loop, Action onComplete, int priority) {
  // The map is keyed by address, so records whose entry has died are dropped before the lookup,
  // for every graphic and not just this one.
  std::erase_if(animDic, [](const auto& record) { return record.second.entry.expired(); });
  if (const auto found = animDic.find(&anim); found != animDic.end()) {
    const auto& [info, entry] = found->second;
    // A live entry is not proof enough: a replaced one survives for a while as the track's fading
    // `leaving`.
    const bool isOnTrack = entry.lock() == anim.State().Current(kTrack);
    // With priority 2 playing, a request of 1 is refused and another name at 2 goes through. The
    // same name is refused at any priority, and the new `onComplete` is then dropped.
    if (isOnTrack && (info.animName == name || info.priority > priority)) return info;
  }
  const AnimationState::Entry entry = anim.State().Set(kTrack, name, loop);
  // The record goes before the callback runs, so a callback that starts the next animation is not
  // refused because of the finished one.
  entry->onComplete.Connect(&anim, [key = &anim, onComplete = std::move(onComplete)] {
    animDic.erase(key);
    Call(onComplete);
  });
  return (animDic[&anim] = {{name, loop, priority, entry->animation->duration}, entry}).info;
}

void SetAnimation(SkeletonGraphic& anim, const std::string& name, const Skins& skins, bool loop, Action onComplete) {
  // The skins go on first, so a missing skin throws while the track is still untouched.
  SetAnimation(anim, skins);
  anim.State().Set(kTrack, name, loop)->onComplete.Connect(&anim, std::move(onComplete));
}

void SetAnimation(SkeletonGraphic& anim, const std::string& name, const Skins& skins, const Tint& tint, bool loop,
                  Action onComplete) {
  SetAnimation(anim, name, skins, loop, std::move(onComplete));
  SetColor(anim, tint);
}

void SetAnimation(SkeletonGraphic& anim, const Skins& skins) {
  Skeleton& skeleton = anim.PosedSkeleton();
  Skin combined{.name = skins.empty() ? "" : skins.front()};
  for (const std::string& name : skins) {
    const Skin* skin = skeleton.Data().FindSkin(name);
    if (!skin) throw RigError("no skin " + name);
    // Where two skins replace the same image, the later one in the list wins. An empty list leaves
    // an empty skin, which replaces nothing.
    combined.Add(*skin);
  }
  skeleton.SetSkin(std::move(combined));
  // This also wipes earlier tints, so the forms that take a tint call `SetColor` afterwards.
  skeleton.SetSlotsToSetupPose();
}

void SetAnimation(SkeletonGraphic& anim, const Skins& skins, const Tint& tint) {
  SetAnimation(anim, skins);
  SetColor(anim, tint);
}

void SetColor(SkeletonGraphic& anim, const Tint& tint) {
  Skeleton& skeleton = anim.PosedSkeleton();
  const std::vector<SlotData>& slots = skeleton.Data().slots;
  for (int slot = 0; slot < std::ssize(slots); ++slot) {
    // An empty prefix matches every slot.
    const auto matches = [&](const std::string& prefix) { return slots[slot].name.starts_with(prefix); };
    if (std::ranges::any_of(tint.slotPrefixes, matches)) skeleton.SetSlotColor(slot, tint.color);
  }
}

}  // namespace pelmora::SkeletonExtensions

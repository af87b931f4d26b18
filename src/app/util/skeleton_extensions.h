#pragma once

#include <string>
#include <vector>

#include "app/prelude.h"
#include "engine/anim/skeleton_graphic.h"

/// Helpers over a rig's track 1: animations by priority, combined skins and tints. An animation or a skin that the rig
/// lacks throws `RigError`.
namespace pelmora::SkeletonExtensions {

struct AnimInfo {
  std::string animName;
  bool loop = false;
  int priority = 0;
  /// In seconds.
  float duration = 0;
};

using Skins = std::vector<std::string>;

/// A colour for every slot whose name starts with one of the prefixes.
struct Tint {
  Color color;
  std::vector<std::string> slotPrefixes;
};

/// Throws `std::invalid_argument` for a component that plays no rig.
/// Nothing in the game calls `Initialize` yet, nor the `SetAnimation` that returns what plays, nor the two that take a
/// tint.
void Initialize(Component& component, bool isOverride);

/// Plays `name`, unless it or something of a higher priority is playing through this function. Returns what plays.
AnimInfo SetAnimation(SkeletonGraphic& anim, const std::string& name, bool loop, Action onComplete = {},
                      int priority = 0);

/// Dresses the rig in the skins, each over the one before, and plays `name` whatever is playing.
void SetAnimation(SkeletonGraphic& anim, const std::string& name, const Skins& skins, bool loop,
                  Action onComplete = {});
void SetAnimation(SkeletonGraphic& anim, const std::string& name, const Skins& skins, const Tint& tint, bool loop,
                  Action onComplete = {});
/// Only dresses it.
void SetAnimation(SkeletonGraphic& anim, const Skins& skins);
void SetAnimation(SkeletonGraphic& anim, const Skins& skins, const Tint& tint);

void SetColor(SkeletonGraphic& anim, const Tint& tint);

}  // namespace pelmora::SkeletonExtensions

#pragma once

#include "engine/anim/skeleton_graphic.h"
#include "scenes/kit/kit.h"

namespace pelmora {

/// The animated present, scaled to the spot's width. It plays "still", "idle", "idle2" (eager), "open" and "opened".
inline Ref<SkeletonGraphic> BuildGiftBox(Ref<Object> parent, std::string name, kit::Spot spot,
                                         std::string animation = "idle") {
  constexpr float kRigSide = 400;
  const Vec2 scale{spot.size.x / kRigSide};
  spot.size = Vec2(kRigSide);
  const Ref<Object> object = kit::Group(parent, std::move(name), spot);
  object->scale = scale;
  return object->Add<SkeletonGraphic>(Rig::Load("home/gift"), std::move(animation));
}

}  // namespace pelmora

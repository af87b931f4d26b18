#pragma once

#include <optional>

#include "engine/anim/animation_state.h"
#include "engine/anim/rig.h"
#include "engine/core/motion.h"
#include "engine/ui/graphic.h"

namespace engine {

/// Plays a rig and draws it centred in its object's rectangle, one rig pixel to a virtual pixel; scale the object to
/// change that. A clone has the same rig and starts afresh.
class SkeletonGraphic : public Graphic {
 public:
  /// `startingAnimation`, when given, loops on track 0 of this rig and of any set later.
  explicit SkeletonGraphic(Rig rig = {}, std::string startingAnimation = {});
  SkeletonGraphic(const SkeletonGraphic& other);

  const Rig& CurrentRig() const { return rig_; }
  /// Starts afresh with another rig.
  void SetRig(Rig rig);
  /// With `overwrite`, forgets the tracks, the skin and the tints; without, does nothing once there is a skeleton.
  void Initialize(bool overwrite);

  /// These two throw `std::bad_optional_access` while there is no rig.
  AnimationState& State() { return state_.value(); }
  /// The skeleton, posed as the tracks now have it.
  Skeleton& PosedSkeleton();

  /// Plays on while the game is paused.
  bool unscaledTime = false;

  void Update() override;

 protected:
  void Paint(Presenter& presenter, const Rect& rect) override;

 private:
  Rig rig_;
  std::string startingAnimation_;
  /// Of idle loops, the time since their last step.
  HeldTime idle_;
  std::optional<Skeleton> skeleton_;
  std::optional<AnimationState> state_;
};

}  // namespace engine

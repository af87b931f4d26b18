#pragma once

#include <memory>
#include <vector>

#include "engine/anim/skeleton_data.h"

namespace engine {

/// Every number of a rig that an animation can change, at one moment.
class Pose {
 public:
  /// The resting pose.
  explicit Pose(const SkeletonData& data);

  /// `index` is a bone's or a slot's, as the channel demands.
  float& At(Channel channel, int index) { return values_[Place(channel, index)]; }
  float At(Channel channel, int index) const { return values_[Place(channel, index)]; }

  /// Lays `animation` over this pose as it stands after playing for `elapsed` seconds.
  void Apply(const Animation& animation, double elapsed, bool loop);
  /// Moves the fraction `weight` of the way to another pose of the same rig.
  void BlendToward(const Pose& other, float weight);

 private:
  static constexpr std::size_t kChannels = static_cast<std::size_t>(Channel::Image) + 1;

  // A rig has no more slots than bones, so one row serves bone i and slot i.
  static std::size_t Place(Channel channel, int index) { return index * kChannels + static_cast<std::size_t>(channel); }

  std::vector<float> values_;
};

/// One image of a posed rig, ready to draw.
struct PosedImage {
  int image = 0;               ///< Index into `SkeletonData::images`.
  Affine bone;                 ///< From the bone's space to the rig's.
  std::optional<Vec2> corner;  ///< As in `SlotData`.
  Color color;
};

/// One user's copy of a rig: what it wears and how it stands.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }

  const Skin& CurrentSkin() const { return skin_; }
  void SetSkin(Skin skin) { skin_ = std::move(skin); }
  /// Tints a slot until `SetSlotsToSetupPose`, wherever no animation keys its colour.
  void SetSlotColor(int slot, Color color);
  void SetSlotsToSetupPose();

  /// Goes back to rest and answers the pose, for animations to be laid over.
  Pose& ResetPose() { return pose_ = rest_; }
  const Pose& CurrentPose() const { return pose_; }

  /// The images that can be seen, back to front.
  std::vector<PosedImage> Images() const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  Skin skin_;
  Pose rest_;
  Pose pose_;
};

}  // namespace engine

/*
 * Keeps a rig's changeable numbers in a flat pose, lays animations over it and turns the result
 * into images to draw. A skeleton holds two poses: `rest_`, which carries the slot tints, and
 * `pose_`, which is reset from it before animations are applied. `Images` then combines `pose_`
 * with the bones' fixed data and the skin.
 */
#include "engine/anim/skeleton.h"

namespace engine {
namespace {

/// How long an animation that another plays part of the way through takes to fade in.
constexpr float kEntranceTime = 0.25f;

/// Images cannot be mixed, so they change over half way.
float Mix(Channel channel, float from, float to, float weight) {
  if (weight >= 1) return to;
  // The value is an index: half way between images 3 and 7 lies 5, an unrelated one.
  if (channel == Channel::Image) return weight < 0.5f ? from : to;
  return Lerp(from, to, weight);
}

void SetColor(Pose& pose, int slot, Color color) {
  pose.At(Channel::Red, slot) = color.r;
  pose.At(Channel::Green, slot) = color.g;
  pose.At(Channel::Blue, slot) = color.b;
  pose.At(Channel::Opacity, slot) = color.a;
}

}  // namespace

Pose::Pose(const SkeletonData& data) : values_(data.bones.size() * kChannels) {
  for (int i = 0; i < std::ssize(data.bones); ++i) {
    // Offsets and rotation are added to the bone's own and rest at the initial 0; scale is a
    // factor, so it rests at 1.
    At(Channel::ScaleX, i) = At(Channel::ScaleY, i) = 1;
    At(Channel::Alpha, i) = data.bones[i].alpha;
  }
  for (int i = 0; i < std::ssize(data.slots); ++i) {
    SetColor(*this, i, data.slots[i].color);
    At(Channel::Image, i) = static_cast<float>(data.slots[i].image);
  }
}

void Pose::Apply(const Animation& animation, double elapsed, bool loop) {
  // Stopping the clock here holds the last pose, and stills periodic timelines too.
  if (!loop) elapsed = std::min<double>(elapsed, animation.duration);
  const double inLoop = loop && animation.duration > 0 ? std::fmod(elapsed, animation.duration) : elapsed;

  for (const Timeline& timeline : animation.timelines) {
    const auto sinceStart = static_cast<float>(inLoop) - timeline.start;
    // Until it starts, a timeline leaves the value that lies beneath.
    if (sinceStart < 0) continue;
    // A periodic timeline runs on the total time, so it does not jump where the animation loops.
    // With a loop of 3, a period of 2, a phase of 0.25 and a start of 0, 4 seconds give 4.5 mod 2,
    // or 0.5.
    const double time = timeline.period > 0
                            ? std::fmod(elapsed - timeline.start + timeline.phase * timeline.period, timeline.period)
                            : sinceStart;
    // A timeline that starts at 0 counts in full at once; a later one eases in, reaching half
    // weight after 0.125 seconds.
    const float weight = timeline.start > 0 ? Evaluate(Ease::InOutSine, Clamp01(sinceStart / kEntranceTime)) : 1;
    float& value = At(timeline.channel, timeline.target);
    value = Mix(timeline.channel, value, timeline.ValueAt(static_cast<float>(time)), weight);
  }
}

void Pose::BlendToward(const Pose& other, float weight) {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    // The remainder recovers the channel from the row layout in `Place`, so that images switch
    // instead of blending.
    values_[i] = Mix(static_cast<Channel>(i % kChannels), values_[i], other.values_[i], weight);
  }
}

// Members are initialised in the order they are declared, so `data_` is set before `rest_` reads
// it.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)), rest_(*data_), pose_(rest_) {}

void Skeleton::SetSlotColor(int slot, Color color) {
  // The resting pose keeps the tint through the next reset, and the current pose shows it at once.
  SetColor(rest_, slot, color);
  SetColor(pose_, slot, color);
}

void Skeleton::SetSlotsToSetupPose() {
  for (int i = 0; i < std::ssize(data_->slots); ++i) {
    SetSlotColor(i, data_->slots[i].color);
    // Nothing else writes images into `rest_`, so it still holds the setup ones.
    pose_.At(Channel::Image, i) = rest_.At(Channel::Image, i);
  }
}

std::vector<PosedImage> Skeleton::Images() const {
  struct Placed {
    Affine transform;
    float alpha = 1;
  };
  std::vector<Placed> placed(data_->bones.size());
  // Relies on `boneOrder` listing parents before their children, as a child reads its parent's
  // finished placement.
  for (const int i : data_->boneOrder) {
    const BoneData& bone = data_->bones[i];
    const auto value = [&](Channel channel) { return pose_.At(channel, i); };
    const Placed parent = bone.parent == kNoIndex ? Placed{} : placed[bone.parent];
    const Affine local =
        Affine::From(bone.offset + Vec2(value(Channel::X), value(Channel::Y)), bone.rotation + value(Channel::Rotate),
                     bone.scale * Vec2(value(Channel::ScaleX), value(Channel::ScaleY)));
    // Transparency multiplies down the chain: 0.5 under 0.5 gives 0.25.
    placed[i] = {parent.transform * local, parent.alpha * Clamp01(value(Channel::Alpha))};
  }

  std::vector<PosedImage> images;
  images.reserve(data_->slots.size());
  // The order of the slots is the drawing order, back to front.
  for (int i = 0; i < std::ssize(data_->slots); ++i) {
    const SlotData& slot = data_->slots[i];
    const auto value = [&](Channel channel) { return Clamp01(pose_.At(channel, i)); };
    const Placed& bone = placed[slot.bone];
    const Color color{value(Channel::Red), value(Channel::Green), value(Channel::Blue),
                      value(Channel::Opacity) * bone.alpha};
    int image = static_cast<int>(pose_.At(Channel::Image, i));
    // The skin is consulted after the animation has picked an image, so image changes keep working
    // in any skin. It is a single lookup: a replacement is not itself replaced.
    if (const auto worn = skin_.images.find(image); worn != skin_.images.end()) image = worn->second;
    if (image != kNoIndex && color.a > 0) images.push_back({image, bone.transform, slot.corner, color});
  }
  return images;
}

}  // namespace engine

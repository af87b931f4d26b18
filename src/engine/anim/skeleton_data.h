#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/core/math.h"

namespace engine {

/// A rig that is malformed, or a name that a rig does not have.
struct RigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Stands where an index into a rig's bones or images would.
constexpr int kNoIndex = -1;

/// A joint. Like everything in a rig, it is measured as a drawing is: y downward, degrees clockwise.
struct BoneData {
  std::string name;
  int parent = kNoIndex;
  Vec2 offset{0, 0};  ///< From the parent's pivot, or from the rig's top left.
  float rotation = 0;
  Vec2 scale{1, 1};
  float alpha = 1;
};

/// A place on a bone that shows one image at a time.
struct SlotData {
  std::string name;
  int bone = 0;
  int image = kNoIndex;
  std::optional<Vec2> corner;  ///< The image's top left from the bone's pivot; centred on the pivot when absent.
  Color color;
};

/// Images to show in place of others, by index.
struct Skin {
  std::string name;
  std::map<int, int> images;

  /// Puts `other` on top of this one.
  void Add(const Skin& other);
};

enum class Channel { X, Y, Rotate, ScaleX, ScaleY, Alpha, Red, Green, Blue, Opacity, Image };

/// Whether a channel belongs to a slot rather than to a bone.
constexpr bool IsSlotChannel(Channel channel) { return channel >= Channel::Red; }

struct Keyframe {
  float time = 0;
  float value = 0;
  std::optional<Ease> ease;  ///< How the value is reached from the key before; in one step when absent.
};

/// One number of one bone or slot over time.
struct Timeline {
  Channel channel = Channel::X;
  int target = 0;
  std::shared_ptr<const std::vector<Keyframe>> keys;  ///< Never empty; shared by the animations that play it.
  float start = 0;                                    ///< When it fades in.
  float period = 0;                                   ///< Above 0, it repeats whatever the animation's length.
  float phase = 0;

  float ValueAt(float time) const;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<Timeline> timelines;  ///< The later overrides the earlier.
};

/// A rig as its file describes it (docs/rigs.md), with the rigs that it includes merged in.
struct SkeletonData {
  /// The JSON of an included rig, by name. Throws when there is none.
  using Includes = std::function<nlohmann::json(const std::string& name)>;

  /// Throws `RigError` for anything malformed or absurdly large, so a downloaded rig is safe to parse.
  static SkeletonData Parse(const nlohmann::json& json, const Includes& includes = {});

  /// Null when there is none.
  const Animation* FindAnimation(std::string_view name) const;
  const Skin* FindSkin(std::string_view name) const;
  /// `kNoIndex` when there is none.
  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;

  Vec2 size{0, 0};
  Vec2 origin{0, 0};  ///< The point by which another rig holds this one.
  std::vector<BoneData> bones;
  std::vector<int> boneOrder;       ///< Parents before their children.
  std::vector<SlotData> slots;      ///< Back to front.
  std::vector<std::string> images;  ///< The name of every sprite that it can show.
  std::vector<Skin> skins;
  std::vector<Animation> animations;
};

}  // namespace engine

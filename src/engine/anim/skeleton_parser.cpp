// SkeletonData::Parse: from the format of docs/rigs.md to bones, slots and timelines.

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/anim/skeleton_data.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Includes and `with` both multiply, so a few lines could otherwise ask for any amount of memory and time.
constexpr int kMaxIncludeDepth = 4;
constexpr int kMaxParts = 2048;
constexpr int kMaxNames = 2048;  // of images, skins and animations, each
constexpr int kMaxTimelines = 100'000;
constexpr float kMaxNumber = 1e5f;

// A null ease is an answer here, not a failure: `step` gives a keyframe without an ease, while an
// unknown name throws in `ParseEase`.
constexpr std::pair<std::string_view, std::optional<Ease>> kEases[] = {
    {"step", std::nullopt},       {"linear", Ease::Linear},         {"inOutSine", Ease::InOutSine},
    {"inQuad", Ease::InQuad},     {"outQuad", Ease::OutQuad},       {"inOutQuad", Ease::InOutQuad},
    {"outBack", Ease::OutBack},   {"outElastic", Ease::OutElastic}, {"inBack", Ease::InBack},
    {"outCubic", Ease::OutCubic},
};

/// The timelines that each channel of the file becomes.
const std::map<std::string, std::vector<Channel>> kChannels = {
    {"x", {Channel::X}},           {"y", {Channel::Y}},
    {"rotate", {Channel::Rotate}}, {"scale", {Channel::ScaleX, Channel::ScaleY}},
    {"scaleX", {Channel::ScaleX}}, {"scaleY", {Channel::ScaleY}},
    {"alpha", {Channel::Alpha}},   {"color", {Channel::Red, Channel::Green, Channel::Blue, Channel::Opacity}},
    {"image", {Channel::Image}},
};

void Require(bool holds, std::string_view problem, std::string_view subject = "") {
  if (!holds) throw RigError(subject.empty() ? std::string(problem) : fmt::format("{} \"{}\"", problem, subject));
}

const std::string& Text(const Json& json) { return json.get_ref<const std::string&>(); }

/// An optional list or table, by reference: copying deeply nested JSON would overflow the stack.
const Json& Field(const Json& object, const char* name, Json::value_t type) {
  // A null value iterates as empty and contains no name, so callers can loop over a missing list
  // or table without a check. A field written out as null is not missing, and fails the type check
  // below.
  static const Json kAbsent;
  const auto found = object.find(name);
  if (found == object.end()) return kAbsent;
  Require(found->type() == type, "the wrong kind of value for", name);
  return *found;
}
const Json& List(const Json& object, const char* name) { return Field(object, name, Json::value_t::array); }
const Json& Table(const Json& object, const char* name) { return Field(object, name, Json::value_t::object); }

float Number(const Json& json) {
  // Checked as a double, before narrowing, so a value too large for a float is refused rather than
  // converted.
  Require(json.is_number() && std::abs(json.get<double>()) <= kMaxNumber, "a number is missing or out of range");
  return json.get<float>();
}

float Number(const Json& object, const char* name, float absent) {
  return object.contains(name) ? Number(object[name]) : absent;
}

float Time(const Json& object, const char* name) {
  const float time = Number(object, name, 0);
  Require(time >= 0, "a negative", name);
  return time;
}

Vec2 Point(const Json& json) {
  Require(json.is_array() && json.size() == 2, "a point is not [x, y]");
  return {Number(json[0]), Number(json[1])};
}

Color ParseColor(const Json& json) {
  const std::string& text = Text(json);
  const char* end = text.data() + text.size();
  const bool hasAlpha = text.size() == 9;
  std::uint32_t value = 0;
  // Takes #RRGGBB or #RRGGBBAA. The length is tested before any character is read, and the digits
  // must run to the end of the text. With `#FF800080`, the shift leaves 0xFF8000 as the colour and
  // the low byte 0x80 gives an alpha of 128 / 255, about 0.5. Eight digits just fit the 32 bits,
  // so nothing overflows.
  Require((hasAlpha || text.size() == 7) && text[0] == '#' && std::from_chars(&text[1], end, value, 16).ptr == end,
          "a bad colour", text);
  return hasAlpha ? Color::Hex(value >> 8, (value & 0xFF) / 255.f) : Color::Hex(value);
}

std::optional<Ease> ParseEase(const Json& json) {
  for (const auto& [name, ease] : kEases) {
    if (name == Text(json)) return ease;
  }
  throw RigError(fmt::format("no ease \"{}\"", Text(json)));
}

/// What a rig and all that it includes have used up.
struct Budget {
  // Nested parsers count down the same object, so a rig included twice pays twice.
  int parts = kMaxParts;
  int timelines = kMaxTimelines;
};

// Reads one rig file, once: `Read` moves the result out. An included rig gets a parser of its own
// with the same budget. `parts_` and `animations_` point into the JSON, which must outlive the
// call.
class Parser {
 public:
  Parser(const SkeletonData::Includes& includes, Budget& budget, int depth)
      : includes_(includes), budget_(budget), depth_(depth) {}

  SkeletonData Read(const Json& json) {
    data_.size = Point(json.at("size"));
    Require(data_.size.x > 0 && data_.size.y > 0, "the size is not positive");
    data_.origin = json.contains("origin") ? Point(json["origin"]) : data_.size / 2.f;
    if (json.contains("atlas")) atlas_ = Text(json["atlas"]) + "/";

    // The order matters from here on: `Image` needs the atlas, links need every part, and keys
    // look up bones and slots by name, so animations come last.
    for (const Json& part : List(json, "parts")) ReadPart(part);
    LinkParts();
    for (const auto& [name, images] : Table(json, "skins").items()) ReadSkin(name, images);
    animations_ = &Table(json, "animations");
    for (const auto& [name, unused] : animations_->items()) NeedAnimation(name);
    // `data_` is a member, so without the move it would be copied.
    return std::move(data_);
  }

 private:
  /// A part of this file, whose place depends on a parent that may be listed later.
  struct Part {
    const Json* json;
    int bone;
    int slot;
  };

  int ImageIndex(const std::string& fullName) {
    const auto found = std::ranges::find(data_.images, fullName);
    if (found != data_.images.end()) return static_cast<int>(found - data_.images.begin());
    Require(std::ssize(data_.images) < kMaxNames, "too many images");
    data_.images.push_back(fullName);
    return static_cast<int>(data_.images.size()) - 1;
  }

  int Image(const std::string& name) {
    // An empty name means no image. With the atlas `hero`, `arm` becomes `hero/arm`, while
    // `props/hat` has its slash already and stays as it is.
    if (name.empty()) return kNoIndex;
    return ImageIndex(name.find('/') == std::string::npos ? atlas_ + name : name);
  }

  void AddBone(BoneData bone) {
    Require(data_.FindBone(bone.name) == kNoIndex, "two parts are named", bone.name);
    data_.bones.push_back(std::move(bone));
  }

  void AddTimeline(Animation& animation, Timeline timeline) {
    Require(budget_.timelines-- > 0, "too many keyed channels");
    animation.timelines.push_back(std::move(timeline));
  }

  void ReadPart(const Json& json) {
    Require(budget_.parts-- > 0, "too many parts");
    const std::string& name = Text(json.at("name"));
    Part part{&json, static_cast<int>(data_.bones.size()), kNoIndex};
    BoneData bone{.name = name, .rotation = Number(json, "rotate", 0), .alpha = Number(json, "alpha", 1)};
    if (const auto scale = json.find("scale"); scale != json.end()) {
      bone.scale = scale->is_array() ? Point(*scale) : Vec2(Number(*scale));
    }
    AddBone(std::move(bone));

    if (json.contains("image")) {
      part.slot = static_cast<int>(data_.slots.size());
      // The slot is named after its part, which is how keys find it. An empty image name still
      // makes a slot, so that keys can show an image there later.
      data_.slots.push_back({.name = name,
                             .bone = part.bone,
                             .image = Image(Text(json["image"])),
                             .color = json.contains("color") ? ParseColor(json["color"]) : kWhite});
    }
    parts_.push_back(part);

    if (json.contains("rig")) {
      const std::string& rig = Text(json["rig"]);
      // An empty `includes_` is refused before it could be called. The top file has depth 0 and
      // depth 4 is the deepest, which also ends a rig that includes itself.
      Require(includes_ && depth_ < kMaxIncludeDepth, "cannot include", rig);
      // The included JSON is a temporary that lives to the end of this statement, long enough for
      // the pointers that the nested parser keeps into it.
      Include(Parser(includes_, budget_, depth_ + 1).Read(includes_(rig)), name + "/", part.bone);
    }
  }

  /// Hangs `other` from the bone `holder`, renumbering all that it refers to.
  void Include(SkeletonData other, const std::string& prefix, int holder) {
    // Measured before anything is added: with 5 bones here already, the other rig's bone 2 becomes
    // bone 7. Images are matched by name instead.
    const int firstBone = static_cast<int>(data_.bones.size());
    const int firstSlot = static_cast<int>(data_.slots.size());
    const auto image = [&](int index) { return index == kNoIndex ? index : ImageIndex(other.images[index]); };

    for (BoneData& bone : other.bones) {
      // Must run before the parent is replaced, since a missing parent is what marks a root. A
      // root at (10, 40) in a rig with its origin at (50, 50) ends up (-40, -10) from the holder's
      // pivot.
      if (bone.parent == kNoIndex) bone.offset -= other.origin;
      bone.parent = bone.parent == kNoIndex ? holder : firstBone + bone.parent;
      bone.name = prefix + bone.name;
      AddBone(std::move(bone));
    }
    for (const SlotData& slot : other.slots) {
      data_.slots.push_back({prefix + slot.name, firstBone + slot.bone, image(slot.image), slot.corner, slot.color});
    }
    for (const Skin& skin : other.skins) {
      Skin& added = data_.skins.emplace_back(Skin{prefix + skin.name});
      for (const auto& [replaced, shown] : skin.images) added.images[image(replaced)] = image(shown);
    }
    // Timelines copied through `with` share their keys. Looking up the old list here gives them
    // one new list between them, not a copy each.
    std::map<const void*, std::shared_ptr<const std::vector<Keyframe>>> renumbered;
    for (const Animation& animation : other.animations) {
      Animation& added = data_.animations.emplace_back(Animation{prefix + animation.name, animation.duration});
      for (Timeline timeline : animation.timelines) {
        timeline.target += IsSlotChannel(timeline.channel) ? firstSlot : firstBone;
        if (timeline.channel == Channel::Image) {
          auto& keys = renumbered[timeline.keys.get()];
          if (!keys) {
            auto copy = *timeline.keys;
            for (Keyframe& key : copy) key.value = static_cast<float>(image(static_cast<int>(key.value)));
            keys = std::make_shared<const std::vector<Keyframe>>(std::move(copy));
          }
          timeline.keys = keys;
        }
        added.timelines.push_back(std::move(timeline));
      }
    }
  }

  /// Finds the parents, and turns places in the drawing into offsets from them.
  void LinkParts() {
    std::vector<const Part*> partOfBone(data_.bones.size());
    for (const Part& part : parts_) {
      partOfBone[part.bone] = &part;
      if (!part.json->contains("parent")) continue;
      const std::string& parent = Text(part.json->at("parent"));
      // Included bones are already in the list, so a part can hang from one by its prefixed name,
      // such as `arm/hand`.
      data_.bones[part.bone].parent = data_.FindBone(parent);
      Require(data_.bones[part.bone].parent != kNoIndex, "no parent", parent);
    }

    std::vector<int> depths(data_.bones.size());
    for (int i = 0; i < std::ssize(data_.bones); ++i) {
      for (int above = data_.bones[i].parent; above != kNoIndex; above = data_.bones[above].parent) {
        // A chain without a loop has fewer steps than there are bones, so more steps than bones
        // proves a loop. Without this the walk would never end.
        Require(++depths[i] <= std::ssize(data_.bones), "a loop of parents above", data_.bones[i].name);
      }
      data_.boneOrder.push_back(i);
    }
    // A child is one deeper than its parent, so sorting by depth puts parents first; being stable,
    // it keeps the list's order among equals.
    std::ranges::stable_sort(data_.boneOrder, {}, [&](int bone) { return depths[bone]; });

    std::vector<Vec2> pivots(data_.bones.size());
    for (const int i : data_.boneOrder) {
      BoneData& bone = data_.bones[i];
      const Vec2 parentPivot = bone.parent == kNoIndex ? Vec2(0) : pivots[bone.parent];
      const Part* part = partOfBone[i];
      // With the parent's pivot at (50, 80), a pivot at (60, 40) gives an offset of (10, -40). A
      // part without a pivot keeps a zero offset and sits on its parent's. Rotation and scale do
      // not enter into these places.
      if (part && part->json->contains("pivot")) bone.offset = Point(part->json->at("pivot")) - parentPivot;
      pivots[i] = parentPivot + bone.offset;
      if (part && part->slot != kNoIndex && part->json->contains("corner")) {
        data_.slots[part->slot].corner = Point(part->json->at("corner")) - pivots[i];
      }
    }
  }

  void ReadSkin(const std::string& name, const Json& images) {
    Require(std::ssize(data_.skins) < kMaxNames, "too many skins");
    Require(images.is_object(), "not a table of images: the skin", name);
    Skin skin{name};
    for (const auto& [replaced, shown] : images.items()) skin.images[Image(replaced)] = Image(Text(shown));
    data_.skins.push_back(std::move(skin));
  }

  /// Reads an animation at its first mention, so that one may play another wherever that is listed. The answer
  /// lasts until the next call.
  const Animation& NeedAnimation(const std::string& name, int depth = 0) {
    constexpr int kMaxNesting = 16;
    if (const Animation* known = data_.FindAnimation(name)) return *known;
    Require(animations_->contains(name), "no animation", name);
    // An animation is listed only when it is complete, so one that plays itself is not found above
    // and comes back here, one level deeper each time, until this stops it at level 16.
    Require(depth < kMaxNesting, "a loop of animations through", name);
    Require(std::ssize(data_.animations) < kMaxNames, "too many animations");

    const Json& json = animations_->at(name);
    Require(json.is_object(), "not a table: the animation", name);
    Animation animation{name, Time(json, "duration")};
    for (const Json& played : List(json, "with")) {
      const float at = Time(played, "at");
      // The returned reference points into `data_.animations`, which another call may move; the
      // loop body adds only to the local `animation`. A plain string has no `at` and starts at 0.
      for (Timeline timeline :
           NeedAnimation(Text(played.is_string() ? played : played.at("play")), depth + 1).timelines) {
        // Starts add up through nesting: one at 0.25 inside one played at 0.5 starts at 0.75.
        timeline.start += at;
        AddTimeline(animation, std::move(timeline));
      }
    }
    // Own keys are added after those of `with`, so they win where both set the same thing.
    for (const auto& [part, channels] : Table(json, "keys").items()) ReadChannels(animation, part, channels);
    return data_.animations.emplace_back(std::move(animation));
  }

  void ReadChannels(Animation& animation, const std::string& part, const Json& json) {
    Require(json.is_object(), "not a table: the keys of", part);
    Timeline timeline{.period = Time(json, "every"), .phase = Time(json, "phase")};
    const float span = timeline.period > 0 ? timeline.period : animation.duration;
    const std::optional<Ease> ease = json.contains("ease") ? ParseEase(json["ease"]) : Ease::InOutSine;

    for (const auto& [name, keys] : json.items()) {
      if (name == "every" || name == "phase" || name == "ease") continue;
      Require(kChannels.contains(name), "no channel", name);
      for (const Channel channel : kChannels.at(name)) {
        timeline.channel = channel;
        timeline.target = IsSlotChannel(channel) ? data_.FindSlot(part) : data_.FindBone(part);
        Require(timeline.target != kNoIndex, IsSlotChannel(channel) ? "no part with an image" : "no part", part);
        timeline.keys = std::make_shared<const std::vector<Keyframe>>(ReadKeys(channel, keys, span, ease));
        AddTimeline(animation, timeline);
      }
    }
  }

  std::vector<Keyframe> ReadKeys(Channel channel, const Json& json, float span, std::optional<Ease> ease) {
    if (!json.is_array()) return {{0, ReadValue(channel, json)}};
    Require(!json.empty(), "a channel has no keys");
    // Five keys over 2 seconds stand 0.5 apart, from 0 to 2. `max` keeps a single key from
    // dividing by zero, and the check above keeps `size() - 1` from wrapping round.
    const float spacing = span / std::max(1.f, static_cast<float>(json.size() - 1));
    std::vector<Keyframe> keys;
    for (const Json& entry : json) {
      Keyframe key{.time = spacing * static_cast<float>(keys.size()), .ease = ease};
      if (entry.is_array()) key.time = Number(entry.at(0));
      if (entry.is_array() && entry.size() > 2) key.ease = ParseEase(entry[2]);
      // An index cannot be blended, so images switch in one step whatever ease is given.
      if (channel == Channel::Image) key.ease.reset();
      key.value = ReadValue(channel, entry.is_array() ? entry.at(1) : entry);
      // Equal times are allowed; the first key may not lie before 0.
      Require(key.time >= (keys.empty() ? 0 : keys.back().time), "keys are out of order");
      keys.push_back(key);
    }
    return keys;
  }

  float ReadValue(Channel channel, const Json& json) {
    switch (channel) {
      case Channel::Red: return ParseColor(json).r;
      case Channel::Green: return ParseColor(json).g;
      case Channel::Blue: return ParseColor(json).b;
      case Channel::Opacity: return ParseColor(json).a;
      case Channel::Image: return static_cast<float>(Image(Text(json)));
      default: return Number(json);
    }
  }

  const SkeletonData::Includes& includes_;
  Budget& budget_;
  int depth_;
  SkeletonData data_;
  std::string atlas_;
  std::vector<Part> parts_;
  const Json* animations_ = nullptr;
};

}  // namespace

SkeletonData SkeletonData::Parse(const Json& json, const Includes& includes) {
  try {
    Budget budget;
    return Parser(includes, budget, 0).Read(json);
  } catch (const Json::exception& error) {
    // Missing fields and wrong kinds surface as nlohmann exceptions, through `at` and `Text`, and
    // leave here as the one error type that callers expect.
    throw RigError(error.what());
  }
}

}  // namespace engine

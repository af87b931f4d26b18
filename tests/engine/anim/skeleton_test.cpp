/*
 * Plays small rigs written as JSON and checks the pose and images that come out. Player parses a
 * rig, and its Run advances the tracks, then applies them to a freshly reset pose, which Arm and
 * Shown read back. The AnimationState tests use the same path to check layering, queueing,
 * callbacks and cross-fades. The SkeletonData tests stop at parsing, where Refusal turns a
 * RigError into text to compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_state.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;

// The hand is listed before its parent, the arm, and comes first in the drawn images. Image names
// get the atlas as a prefix, so "open" becomes "kit/open", while "other/glove" already has a
// folder and stays as it is.
constexpr const char* kArm = R"({
  "size": [200, 100], "origin": [10, 50], "atlas": "kit",
  "parts": [
    {"name": "hand", "parent": "arm", "pivot": [110, 50], "image": "open", "color": "#FF000080"},
    {"name": "arm", "pivot": [10, 50], "image": "arm", "corner": [0, 40]}
  ],
  "skins": {"winter": {"open": "mitten", "arm": "sleeve"}, "boxer": {"open": "other/glove"}},
  "animations": {
    "slide": {"duration": 1, "keys": {"arm": {"ease": "linear", "x": [0, 100], "y": 7}}},
    "hold": {"duration": 0.5, "keys": {"arm": {"x": -20}}},
    "turn": {"keys": {"arm": {"rotate": 90, "scale": 2, "alpha": 0.5}}},
    "grab": {"duration": 1, "keys": {"hand": {"image": [[0, "open"], [0.5, "fist"], [0.9, ""]]}}},
    "drift": {"duration": 1, "keys": {"arm": {"every": 4, "phase": 0.25, "ease": "linear", "x": [0, 400]}}},
    "eased": {"duration": 2, "keys": {"arm": {"x": [[0, 0], [1, 100, "inQuad"], [2, 0, "step"]]}}},
    "both": {"duration": 3, "with": ["hold", {"play": "slide", "at": 1}]}
  }})";

/// A rig with its tracks, played without cross-fades.
struct Player {
  explicit Player(const char* text = kArm)
      : data(std::make_shared<SkeletonData>(
            SkeletonData::Parse(Json::parse(text), [](const std::string&) { return Json::parse(kArm); }))) {
    state.crossFade = 0;
  }

  void Run(float seconds) {
    state.Advance(seconds);
    state.Apply(skeleton.ResetPose());
  }
  float Arm(Channel channel = Channel::X) const { return skeleton.CurrentPose().At(channel, data->FindBone("arm")); }
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const PosedImage& image : skeleton.Images()) names.push_back(data->images[image.image]);
    return names;
  }

  // Must stay above skeleton and state, whose initializers read it.
  std::shared_ptr<SkeletonData> data;
  Skeleton skeleton{data};
  AnimationState state{data};
};

TEST(Skeleton, APartTurnsScalesAndFadesWithItsParent) {
  Player player;
  player.state.Set(0, "turn", false);
  player.Run(0);

  const auto images = player.skeleton.Images();
  ASSERT_THAT(player.Shown(), ElementsAre("kit/open", "kit/arm"));
  // The hand lies 100 right of the arm's pivot at (10, 50); doubled and turned a quarter
  // clockwise, that is 200 down, so (10, 250). Its alpha is 0x80, about 0.5, times the arm's 0.5.
  // The arm's corner, (-10, -10) from the pivot, goes to (20, -20), giving (30, 30).
  EXPECT_LT(Distance(images[0].bone.origin, {10, 250}), 0.01);
  EXPECT_NEAR(images[0].color.a, 0.25, 0.01);
  EXPECT_LT(Distance(images[1].bone * *images[1].corner, {30, 30}), 0.01);
}

TEST(Skeleton, KeysGiveTheValueAtEachMoment) {
  // Without a loop the last value holds. A key's ease shapes the way to that key: "eased" at 0.5
  // gives 0.5 squared of 100, and its step holds 100 until 2. Looped "drift" at 3.5 is 3.5 / 4 +
  // 0.25 = 1.125 cycles, so 0.125 of 400; unlooped, it stops at its duration of 1. "both" at 1.125
  // is midway in a blend from -20 to slide's 12.5.
  const struct {
    const char* animation;
    bool loop;
    float time, x;
  } cases[] = {
      {"slide", false, 0.25, 25}, {"slide", false, 5, 100},      {"slide", true, 1.25, 25}, {"eased", false, 0.5, 25},
      {"eased", false, 1.9, 100}, {"drift", true, 1.5, 250},     {"drift", true, 3.5, 50},  {"drift", false, 3, 200},
      {"both", false, 0.9, -20},  {"both", false, 1.125, -3.75}, {"both", false, 1.5, 50},
  };
  for (const auto& [animation, loop, time, x] : cases) {
    Player player;
    player.state.Set(0, animation, loop);
    player.Run(time);
    EXPECT_NEAR(player.Arm(), x, 0.01) << animation << " at " << time;
  }
}

TEST(Skeleton, CombinedSkinsAndSlotColoursOutlastAFrame) {
  Player player;
  Skin skin = *player.data->FindSkin("winter");
  // The skin added later wins for "open"; "arm" is in winter alone and keeps its sleeve.
  skin.Add(*player.data->FindSkin("boxer"));
  player.skeleton.SetSkin(skin);
  player.skeleton.SetSlotColor(player.data->FindSlot("arm"), kRed);
  player.Run(1);
  EXPECT_THAT(player.Shown(), ElementsAre("other/glove", "kit/sleeve"));
  EXPECT_EQ(player.skeleton.Images()[1].color, kRed);

  player.skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(player.skeleton.Images()[1].color, kWhite);
}

TEST(Skeleton, EachIncludedRigHangsFromItsPartAndPlaysAlone) {
  Player player(R"({"size": [900, 900], "parts": [
    {"name": "sky", "image": "sky"},
    {"name": "left", "rig": "arm", "pivot": [300, 400], "scale": [-1, 1]},
    {"name": "ring", "parent": "right/hand", "image": "ring"},
    {"name": "right", "rig": "arm", "pivot": [500, 400]}]})");
  player.state.Set(0, "right/grab", false);
  player.Run(0.6);
  EXPECT_THAT(player.Shown(), ElementsAre("sky", "kit/open", "kit/arm", "ring", "kit/fist", "kit/arm"));
  // The left copy is mirrored about its pivot, so its hand is 100 to the left of 300. Index 3 is
  // the ring, which sits on the right hand.
  EXPECT_EQ(player.skeleton.Images()[1].bone.origin, Vec2(200, 400));
  EXPECT_EQ(player.skeleton.Images()[3].bone.origin, Vec2(600, 400));

  player.Run(0.4);
  EXPECT_THAT(player.Shown(), ElementsAre("sky", "kit/open", "kit/arm", "ring", "kit/arm"));
}

TEST(AnimationState, AHigherTrackOverridesOnlyWhatItKeysUntilCleared) {
  Player player;
  // The track number decides, not the order of the calls: 1000 is set first and still wins x. It
  // has no key for y, so slide's 7 shows through.
  player.state.Set(1000, "hold", false);
  player.state.Set(0, "slide", false);
  player.Run(2);
  EXPECT_EQ(player.Arm(), -20);
  EXPECT_EQ(player.Arm(Channel::Y), 7);

  player.state.Clear(1000);
  player.Run(0);
  EXPECT_EQ(player.Arm(), 100);
  player.state.ClearAll();
  player.Run(0);
  EXPECT_EQ(player.Arm(), 0);
}

TEST(AnimationState, QueuedEntriesFollowOnAndCompleteAtEachEnd) {
  Player player;
  Tracked listener;
  std::string events;
  const auto queue = [&](const char* animation, bool loop, char mark) {
    player.state.Queue(1, animation, loop)->onComplete.Connect(&listener, [&events, mark] { events += mark; });
  };
  const auto run = [&](int quarters) {
    for (int i = 0; i < quarters; ++i) {
      player.Run(0.25);
      events += '.';
    }
  };
  queue("hold", false, 'a');
  queue("slide", true, 'b');
  // Each dot is a quarter second. Hold ends after 2 of them and slide then loops every 4, so after
  // 11 it is a quarter through and x is 25.
  run(11);
  EXPECT_EQ(player.Arm(), 25);
  // A queued entry waits for the running loop to end, so c starts at quarter 14 and completes at
  // 16.
  queue("hold", false, 'c');
  run(8);
  queue("hold", false, 'd');
  run(2);
  queue("hold", false, 'e');
  queue("hold", false, 'f');
  // Set discards the queued e and f, so their marks never appear.
  player.state.Set(1, "slide", false);
  run(6);
  EXPECT_EQ(events, ".a....b....b....b..c.....d.......");
}

TEST(AnimationState, AListenerMayChangeTheTracks) {
  Player player;
  Tracked listener;
  // The callback removes the very entry that is completing, in the middle of Advance, and the hold
  // it sets already shows in the same Run.
  player.state.Set(0, "turn", true)->onComplete.Connect(&listener, [&] {
    player.state.ClearAll();
    player.state.Set(2, "hold", true);
  });
  player.Run(0.1);
  EXPECT_EQ(player.Arm(), -20);
  EXPECT_EQ(player.state.Current(0), nullptr);
  EXPECT_THROW(player.state.Set(2, "dance", true), RigError);
  EXPECT_NE(player.state.Current(2), nullptr);
}

TEST(AnimationState, AChangeFadesFromWhatWasLastSeen) {
  Player player;
  player.state.crossFade = 0.2;
  player.state.Set(0, "hold", true);
  player.Run(0.01);
  EXPECT_EQ(player.Arm(), -20) << "the first pose does not fade in from rest";

  // Clearing and queueing with no pose applied in between must fade from the -20 last shown, not
  // from rest. After 0.1 of the 0.2 fade, slide stands at 10, so the mix is -5.
  player.state.Clear(0);
  player.state.Queue(0, "slide", false);
  player.Run(0.1);
  EXPECT_NEAR(player.Arm(), (-20 + 10) / 2.f, 0.01);
  player.Run(0.1);
  EXPECT_NEAR(player.Arm(), 20, 0.01);
}

std::string Refusal(const Json& rig) {
  try {
    SkeletonData::Parse(rig, [&](const std::string&) { return rig; });
  } catch (const RigError& error) {
    return error.what();
  }
  return "accepted";
}

TEST(SkeletonData, RefusesAMalformedRig) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"size": [0, 1]})", "size"},
      {R"({"size": [1e300, 1]})", "out of range"},
      {R"({"size": null})", "not found"},
      {R"({"parts": {"name": "a"}})", "parts"},
      {R"({"parts": [{"name": 3}]})", "number"},
      {R"({"parts": [{"name": "a"}, {"name": "a"}]})", "two parts"},
      {R"({"parts": [{"name": "a", "parent": "b"}]})", "no parent"},
      {R"({"parts": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})", "loop of parents"},
      {R"({"parts": [{"name": "a", "rig": "itself"}]})", "cannot include"},
      {R"({"parts": [{"name": "a", "image": "a", "color": "#12345z"}]})", "colour"},
      {R"({"animations": {"a": {"duration": -1}}})", "negative"},
      {R"({"animations": {"a": {"with": ["nothing"]}}})", "no animation"},
      {R"({"animations": {"a": {"with": ["b"]}, "b": {"with": ["a"]}}})", "loop of animations"},
      {R"({"animations": {"a": {"keys": {"leg": {"x": 1}}}}})", "no part"},
      {R"({"animations": {"a": {"keys": {"arm": {"spin": 1}}}}})", "no channel"},
      {R"({"animations": {"a": {"keys": {"arm": {"x": []}}}}})", "no keys"},
      {R"({"animations": {"a": {"keys": {"arm": {"x": [[1]]}}}}})", "out of range"},
      {R"({"animations": {"a": {"keys": {"arm": {"x": [[1, 0], [0, 0]]}}}}})", "out of order"},
      {R"({"animations": {"a": {"keys": {"arm": {"x": [[1, 0, "wobbly"]]}}}}})", "no ease"},
  };
  for (const auto& [change, reason] : cases) {
    Json rig = Json::parse(kArm);
    // The patch merges objects, removes a member set to null and replaces arrays whole, so a case
    // with "parts" loses the hand and the arm.
    rig.merge_patch(Json::parse(change));
    EXPECT_THAT(Refusal(rig), HasSubstr(reason)) << change;
  }
}

TEST(SkeletonData, RefusesARigThatMultipliesItself) {
  Json rig = Json::parse(kArm);
  std::string last = "slide";
  // Each name plays the one before it 50 times, so f would hold 50^6, over 15 billion, copies of
  // slide without any loop in the names.
  for (const std::string name : {"a", "b", "c", "d", "e", "f"}) {
    rig["animations"][name]["with"] = std::vector(50, std::exchange(last, name));
  }
  EXPECT_THAT(Refusal(rig), HasSubstr("too many"));
}

}  // namespace
}  // namespace engine

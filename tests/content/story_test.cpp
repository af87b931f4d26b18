/*
 * Checks that CheckStory refuses a faulty set of story files with a message that names the fault.
 * Each case parses kSources afresh, changes one thing in the JSON and hands it to Verdict, which
 * writes the files to a temporary folder and turns the outcome into text. The unchanged sources
 * must be accepted first, so a refusal comes from the change alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/steps.h"
#include "support/temp_dir.h"

namespace content {
namespace {

using nlohmann::json;

/// The assets folder by file: a chapter with one target that takes two keys, and a wrong key.
constexpr const char* kSources = R"({
  "rigs/camp.json": {"size": [9, 9], "parts": [{"name": "fire", "image": "camp/art"}],
                     "animations": {"animation": {}, "lit": {}}},
  "story/dialogue.json": {"rig": "camp", "animChatBox": "lit", "listText": ["Hello"]},
  "story/NewGamePlayLevel_1.json": {
    "levelId": 5001, "demo": "camp/art", "icon": "camp/art", "rig": "camp", "completeRig": "camp",
    "keys": [{"id": 1, "image": "camp/art", "listAnimAction": ["fire"]},
             {"id": 2, "image": "camp/art", "listAnimAction": ["fire"]},
             {"id": 3, "image": "camp/art"}],
    "targets": [{"listIDKeyCanDrag": [1, 2], "rect": [100, 100, 200, 200], "hint": "camp/art"}],
    "animator": {"allAnimPairs": [
      {"pairName": "fire", "allAction": [{"onFixedAnimName": "lit"}, {"fixedAnimName": "lit"}]}]}
  }})";

// Each top-level key becomes a file path under the assets folder, and its value the contents.
// Returns "accepted" or the message of a runtime_error, whether Build or CheckStory threw it;
// other exceptions escape and fail the test.
std::string Verdict(const json& sources) {
  const TempDir assets;
  // This one picture is what the sources call "camp/art", so another sprite name, such as
  // "camp/ash", finds nothing.
  engine::WriteFile(assets / "art/camp/art.svg", "<svg/>", engine::Durability::Cached);
  for (const auto& [name, contents] : sources.items()) {
    engine::WriteFile(assets / name, contents.dump(), engine::Durability::Cached);
  }
  try {
    Build build({.assets = assets.Path()});
    CheckStory(build);
    return "accepted";
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

TEST(StoryCheck, RefusesAChapterThatCannotBeWonOrShown) {
  ASSERT_EQ(Verdict(json::parse(kSources)), "accepted");
  // Keys 1 and 2 each use up one action of the pair "fire", which has just two. When the list is
  // cut to one, key 1 takes it and key 2 finds none left.
  const struct {
    const char *place, *value, *reason;
  } cases[] = {
      {"/levelId", "5002", "NewGamePlayLevel_1.json: its levelId must be 5001"},
      {"/targets", "[]", "no targets"},
      {"/targets/0/listIDKeyCanDrag", "[]", "accepts no key"},
      {"/targets/0/listIDKeyCanDrag", "[1, 4]", "needs key 4"},
      {"/targets/0/listIDKeyCanDrag", "[1, 1]", "needs key 1"},
      {"/targets/0/rect", "[1000, 100, 200, 200]", "out of reach"},
      {"/targets/0/solved", R"({"image": "camp/ash"})", "no sprite \"camp/ash\""},
      {"/keys/2/id", "1", "two keys"},
      {"/keys/2/image", R"("camp/ball")", "no sprite \"camp/ball\""},
      {"/keys/0/listAnimAction", R"(["roof"])", "no action left in the pair \"roof\""},
      {"/animator/allAnimPairs/0/allAction", R"([{"fixedAnimName": "lit"}])", "key 2 finds no action left"},
      {"/animator/allAnimPairs/0/allAction/1", R"({"brokenAnimName": "lit"})", "key 2 has no fixed animation"},
      {"/animator/allAnimPairs/0/allAction/0/randomActions", R"(["sneeze"])", "no animation \"sneeze\""},
      {"/animator/allAnimPairs/0/allAction/1/fixedAnimName", R"("burn")", "no animation \"burn\""},
      {"/animator/endAnimName", R"("cheer")", "no animation \"cheer\""},
      {"/rig", R"("cave")", "cave.json"},
  };
  for (const auto& [place, value, reason] : cases) {
    json sources = json::parse(kSources);
    // The pointer replaces a member that exists and adds one that doesn't, as with
    // "/targets/0/solved" and "/animator/endAnimName".
    sources["story/NewGamePlayLevel_1.json"][json::json_pointer(place)] = json::parse(value);
    EXPECT_THAT(Verdict(sources), testing::HasSubstr(reason)) << place << " = " << value;
  }
}

TEST(StoryCheck, RefusesFaultsAroundTheChapters) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"story/NewGamePlayLevel_3.json": {}})", "NewGamePlayLevel_2.json"},
      {R"({"story/dialogue.json": {"animChatBox": "talk"}})", "no animation \"talk\""},
      {R"({"rigs/camp.json": {"skins": {"snowy": {"camp/art": "camp/snow"}}}})", "camp.json: no sprite \"camp/snow\""},
  };
  for (const auto& [change, reason] : cases) {
    json sources = json::parse(kSources);
    // A merge patch keeps what it doesn't mention: dialogue.json keeps its rig and text while
    // animChatBox changes. NewGamePlayLevel_3.json is added beside level 1, so the complaint names
    // the gap at level 2.
    sources.merge_patch(json::parse(change));
    EXPECT_THAT(Verdict(sources), testing::HasSubstr(reason)) << change;
  }
}

}  // namespace
}  // namespace content

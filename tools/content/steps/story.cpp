/*
 * Checks the rigs, chapters and dialogue of the story against each other and against the art, and
 * writes nothing. CheckStory passes each file to CheckFile, which puts the file's name before any
 * fault, and the first fault ends the whole check. A chapter has its pictures and animations
 * looked up before it is played through. Fields read with `at` are required, as a missing one
 * throws, while those read with `value` may be left out.
 */
#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "content/steps.h"
#include "engine/anim/skeleton_data.h"

namespace content {
namespace {

using engine::SkeletonData;
using nlohmann::json;

constexpr int kIdBeforeFirstChapter = 5000;
constexpr engine::Rect kPlayArea{{0, 0}, {960, 1152}};
constexpr std::string_view kChapterPrefix = "NewGamePlayLevel_";

template <class... Args>
void Require(bool holds, fmt::format_string<Args...> problem, Args&&... args) {
  // The arguments are evaluated even when the check holds, so they must be valid either way.
  if (!holds) throw std::runtime_error(fmt::format(problem, std::forward<Args>(args)...));
}

json ReadJson(const Path& file) { return json::parse(engine::ReadFile(file)); }

void CheckSprite(const Path& assets, const std::string& name) {
  Require(is_regular_file(assets / "art" / (name + ".svg")), "no sprite \"{}\"", name);
}

/// An empty name is allowed: it plays nothing.
void CheckAnimation(const SkeletonData& rig, const std::string& name) {
  Require(name.empty() || rig.FindAnimation(name), "no animation \"{}\"", name);
}

SkeletonData ReadRig(const Path& assets, const std::string& name) {
  // Parse also receives this reader, through which it can load another rig of the same folder by
  // name.
  const auto read = [&](const std::string& rig) { return ReadJson(assets / "rigs" / (rig + ".json")); };
  return SkeletonData::Parse(read(name), read);
}

void CheckPictures(const Path& assets, const json& chapter) {
  CheckSprite(assets, chapter.at("demo"));
  CheckSprite(assets, chapter.at("icon"));
  for (const json& key : chapter.at("keys")) CheckSprite(assets, key.at("image"));
  for (const json& target : chapter.at("targets")) {
    CheckSprite(assets, target.at("hint"));
    if (target.contains("solved")) CheckSprite(assets, target["solved"].at("image"));
  }
}

void CheckAnimations(const Path& assets, const json& chapter) {
  // The rig shown on completion must have an animation with this very name.
  CheckAnimation(ReadRig(assets, chapter.at("completeRig")), "animation");
  const SkeletonData rig = ReadRig(assets, chapter.at("rig"));
  const json& animator = chapter.at("animator");
  // A missing field becomes an empty name, which passes.
  for (const char* field : {"startAnimName", "endAnimName"}) CheckAnimation(rig, animator.value(field, ""));
  for (const json& pair : animator.at("allAnimPairs")) {
    for (const json& action : pair.at("allAction")) {
      for (const char* field : {"brokenAnimName", "CorrectDragActions", "onFixedAnimName", "fixedAnimName"}) {
        CheckAnimation(rig, action.value(field, ""));
      }
      for (const json& name : action.value("randomActions", json::array())) CheckAnimation(rig, name);
    }
  }
}

/// Plays the chapter through as a faultless player would.
void CheckWinnable(const json& chapter) {
  std::map<int, json> tray;
  for (const json& key : chapter.at("keys")) {
    const int id = key.at("id");
    // `emplace` leaves the map alone when the id is taken, and says so in `second`.
    Require(tray.emplace(id, key).second, "two keys have the id {}", id);
  }
  std::map<std::string, json> actionsLeft;
  for (const json& pair : chapter.at("animator").at("allAnimPairs")) {
    const std::string name = pair.at("pairName");
    Require(actionsLeft.emplace(name, pair.at("allAction")).second, "two pairs are named \"{}\"", name);
  }

  Require(!chapter.at("targets").empty(), "no targets");
  int number = 0;
  for (const json& target : chapter.at("targets")) {
    ++number;
    const auto [left, top, width, height] = target.at("rect").get<std::array<float, 4>>();
    // Touching the play area in part is enough: a target from x = -50 to x = 30 passes if its
    // height fits too.
    Require(kPlayArea.Overlaps({{left, top}, {left + width, top + height}}), "target {} is out of reach", number);
    Require(!target.at("listIDKeyCanDrag").empty(), "target {} accepts no key", number);

    for (const int id : target.at("listIDKeyCanDrag")) {
      // Taking the key out of the tray means that it serves once. If targets 1 and 2 both list key
      // 3, the fault is reported at target 2.
      const auto key = tray.extract(id);
      Require(!key.empty(), "target {} needs key {}, which is not in the tray by then", number, id);
      for (const std::string pair : key.mapped().value("listAnimAction", json::array())) {
        // A pair that the animator does not have is added here as null, which counts as empty, so
        // the next check catches unknown pairs as well as used up ones.
        json& actions = actionsLeft[pair];
        Require(!actions.empty(), "key {} finds no action left in the pair \"{}\"", id, pair);
        // The game goes on only when one of the two completes.
        Require(!actions[0].value("onFixedAnimName", "").empty() || !actions[0].value("fixedAnimName", "").empty(),
                "key {} has no fixed animation in the pair \"{}\"", id, pair);
        // Each use takes the first action of the pair, so a pair with two actions serves two keys
        // and a third is a fault. Keys and actions left over at the end are allowed.
        actions.erase(0);
      }
    }
  }
}

/// Starts any fault that `check` finds with the name of the file.
void CheckFile(const Path& file, const std::function<void()>& check) {
  // Errors of the JSON library are caught here too, so a syntax error or a missing field also
  // names its file.
  try {
    check();
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("{}: {}", file.filename().string(), error.what()));
  }
}

}  // namespace

void CheckStory(Build& build) {
  const Path& assets = build.Assets();
  for (const Path& file : FilesUnder(assets / "rigs")) {
    CheckFile(file, [&] {
      // A rig is named by its path below the folder without the extension: "rigs/a/b.json" is
      // "a/b".
      const SkeletonData rig = ReadRig(assets, file.lexically_relative(assets / "rigs").replace_extension());
      for (const std::string& image : rig.images) CheckSprite(assets, image);
    });
  }

  // Counting the files and then asking for each number finds any gap.
  const auto chapters = std::ranges::count_if(
      FilesUnder(assets / "story"), [](const Path& file) { return file.stem().string().starts_with(kChapterPrefix); });
  // With chapters 1, 2 and 4 the count is 3, and the check fails on the missing number 3.
  for (int number = 1; number <= chapters; ++number) {
    const Path file = assets / "story" / fmt::format("{}{}.json", kChapterPrefix, number);
    CheckFile(file, [&] {
      const json chapter = ReadJson(file);
      // Chapter 1 must have the id 5001, chapter 2 the id 5002.
      const int id = kIdBeforeFirstChapter + number;
      Require(chapter.at("levelId") == id, "its levelId must be {}", id);
      CheckPictures(assets, chapter);
      CheckAnimations(assets, chapter);
      CheckWinnable(chapter);
    });
  }

  // The dialogue may be absent, but once the file exists it needs at least one text and a valid
  // rig.
  if (const Path file = assets / "story/dialogue.json"; exists(file)) {
    CheckFile(file, [&] {
      const json dialogue = ReadJson(file);
      Require(!dialogue.at("listText").empty(), "no texts");
      CheckAnimation(ReadRig(assets, dialogue.at("rig")), dialogue.at("animChatBox"));
    });
  }
}

}  // namespace content

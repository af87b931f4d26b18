/*
 * Reads the packaged story JSON and turns it into level templates, the chapter list, the
 * completion rigs and the dialogue. Chapter files are numbered from 1 without gaps, and a scan
 * stops at the first number that has no file. A level is made in two steps: `BuildChapter` reads
 * the file and fills in the bundle, and the `unpack` function it leaves on the `StoryLevel` builds
 * the place, the targets and the keys when called. Members fetched with `at` are required, and a
 * missing one throws.
 */
#include "scenes/story/chapter_files.h"

#include "app/util/json_fields.h"
#include "engine/io/files.h"
#include "scenes/kit/kit.h"
#include "story/play/anim_controller.h"
#include "story/play/gen_text.h"
#include "story/play/key_thing.h"
#include "story/play/story_level.h"
#include "story/play/target.h"

namespace pelmora {
namespace {

using nlohmann::json;

std::filesystem::path StoryFile(const std::string& name) { return Paths::Packaged() / "story" / (name + ".json"); }
std::filesystem::path ChapterFile(int number) { return StoryFile(fmt::format("NewGamePlayLevel_{}", number)); }
// Malformed JSON throws from here. `ForEachChapter` catches that for the lists, while
// `BuildChapter` and `ReadDialogue` let it through to their callers.
json Read(const std::filesystem::path& file) { return json::parse(ReadFile(file)); }
Sprite SpriteOf(const json& name) { return Sprites::Get(name.get<std::string>()); }

/// `read` gets each chapter and its number.
void ForEachChapter(const std::function<void(const json&, int)>& read) {
  // The guard surrounds the whole loop, not each round. If chapter 3 fails, the scan ends with
  // chapters 1 and 2; going on to chapter 4 would put it in the third place of the lists.
  Guard(nullptr, [&] {
    for (int number = 1; exists(ChapterFile(number)); ++number) read(Read(ChapterFile(number)), number);
  });
}

/// The files measure from the top left, with y downward.
Vec2 FromTopLeft(float x, float y) { return {x, -y}; }

AnimController::AnimPair ReadPair(const json& record) {
  AnimController::AnimPair pair{.pairName = record.at("pairName")};
  for (const json& stage : record.at("allAction")) {
    // This reference holds until the next `emplace_back`, which may move the stages, so it is used
    // within this round alone.
    AnimController::AnimAction& action = pair.allAction.emplace_back();
    ReadMember(stage, "brokenAnimName", action.brokenAnimName);
    ReadMember(stage, "randomActions", action.randomActions);
    ReadMember(stage, "CorrectDragActions", action.CorrectDragActions);
    ReadMember(stage, "onFixedAnimName", action.onFixedAnimName);
    ReadMember(stage, "fixedAnimName", action.fixedAnimName);
  }
  return pair;
}

Ref<AnimController> BuildPlace(const Ref<Object>& root, const json& chapter) {
  const Ref<Object> place = kit::Fill(root, "Place");
  const Ref<AnimController> animator = place->Add<AnimController>();
  animator->skeletonGraphic = place->Add<SkeletonGraphic>(Rig::Load(chapter.at("rig")));
  const json& record = chapter.at("animator");
  ReadMember(record, "startAnimName", animator->startAnimName);
  ReadMember(record, "endAnimName", animator->endAnimName);
  ReadMember(record, "minDelayRandomAnim", animator->minDelayRandomAnim);
  ReadMember(record, "maxDelayRandomAnim", animator->maxDelayRandomAnim);
  for (const json& pair : record.at("allAnimPairs")) animator->allAnimPairs.push_back(ReadPair(pair));
  return animator;
}

Ref<Target> BuildTarget(const Ref<Object>& root, const json& record, size_t number) {
  const auto [left, top, width, height] = record.at("rect").get<std::array<float, 4>>();
  // The file gives the top left corner, while the object is placed by its centre. A rect of [100,
  // 200, 80, 60] gives the centre (140, -230).
  const Vec2 center = FromTopLeft(left + width / 2, top + height / 2);
  const Ref<Object> spot =
      kit::Group(root, fmt::format("Target {}", number), {center, {width, height}, anchor::kTopLeft});
  spot->tag = Target::kTag;
  const Ref<Target> target = spot->Add<Target>();
  target->box = spot->Add<BoxTrigger>();
  record.at("listIDKeyCanDrag").get_to(target->listIDKeyCanDrag);
  target->thumnails = kit::Group(spot, "thumnails")->Add<SettleImage>();
  // A target may lack `solved`. It still gets its `thumnails` object, but no sprite or position
  // from here.
  if (const json* solved = FindMember(record, "solved")) {
    const auto [x, y] = solved->at("center").get<std::array<float, 2>>();
    target->thumnails->sprite = SpriteOf(solved->at("image"));
    // The solved picture's centre is measured from the chapter's corner, but its object is a child
    // of the spot, so the spot's centre is taken off. With the rect above, a centre of [150, 220]
    // becomes (150, -220) - (140, -230) = (10, 10).
    target->thumnails->Node().position = FromTopLeft(x, y) - center;
  }
  target->hint = kit::Group(spot, "hint")->Add<Image>(SpriteOf(record.at("hint")), Image::Fit::Contain);
  return target;
}

Ref<KeyThing> BuildKeyPattern(const Ref<Object>& root, const json& record) {
  const Ref<Object> object = kit::Group(root, "KeyPattern");
  // A pattern stays switched off, so it does not show in the level itself.
  object->SetActive(false);
  const Ref<KeyThing> key = object->Add<KeyThing>();
  key->id = ToInt(record.at("id"));
  key->thumnail = object->Add<Image>(SpriteOf(record.at("image")));
  ReadMember(record, "listAnimAction", key->listAnimAction);
  return key;
}

void Unpack(const Ref<Object>& root, const json& chapter) {
  // Relies on `BuildChapter` having put the `StoryLevel` on this same object.
  const Ref<StoryLevel> level = root->Get<StoryLevel>();
  level->animCtrl = BuildPlace(root, chapter);
  for (const json& target : chapter.at("targets")) {
    // The size is read before the push, so the names run from "Target 1".
    level->targets.push_back(BuildTarget(root, target, level->targets.size() + 1));
  }
  for (const json& key : chapter.at("keys")) level->pieces.push_back(BuildKeyPattern(root, key));
}

void BuildChapter(const Ref<Object>& root, int number) {
  json chapter = Read(ChapterFile(number));
  const Ref<StoryLevel> level = root->Add<StoryLevel>();
  level->bundle = {
      .levelId = ToInt(chapter.at("levelId")), .description = chapter.at("title"), .levelType = LevelType::Story};
  ReadMember(chapter, "isFunLevel", level->isFunLevel);
  // The parsed chapter is moved into the function, so every read from the local `chapter` has to
  // come before this line. Unpacking later needs no second read of the file. Each call adds a full
  // set of objects.
  level->unpack = [chapter = std::move(chapter)](Ref<Object> object) { Unpack(object, chapter); };
}

}  // namespace

void RegisterChapters() {
  for (int number = 1; exists(ChapterFile(number)); ++number) {
    // Registering checks that the file exists but does not parse it, so a broken chapter shows up
    // when its template is built. `number` is captured by value because the loop goes on changing
    // it.
    Templates::Register(StoryLevel::PathOf(number), [number](Ref<Object> root) { BuildChapter(root, number); });
  }
}

DataStoryUI ReadChapterList() {
  DataStoryUI list;
  ForEachChapter([&](const json& chapter, int number) {
    // `realID` comes from the file and `showID` from the chapter's place, so the two may differ.
    // The element is complete before it is pushed: a member that throws leaves no half-filled
    // entry behind.
    list.storyElements.push_back({.realID = ToInt(chapter.at("levelId")),
                                  .showID = number,
                                  .demo = SpriteOf(chapter.at("demo")),
                                  .icon = SpriteOf(chapter.at("icon")),
                                  .numberJigsaw = ToInt(chapter.at("numberJigsaw")),
                                  .title = chapter.at("title"),
                                  .content = chapter.at("content")});
  });
  return list;
}

std::vector<std::string> ReadCompletionRigs() {
  std::vector<std::string> rigs;
  // Entry 0 belongs to chapter 1, and so on.
  ForEachChapter([&](const json& chapter, int) { rigs.push_back(chapter.at("completeRig")); });
  return rigs;
}

void ReadDialogue(GenText& dialogue) {
  const json record = Read(StoryFile("dialogue"));
  record.at("listText").get_to(dialogue.listText);
  ReadMember(record, "animChatBox", dialogue.animChatBox->animChatBox);
  // The portrait's controller and its `skeletonGraphic` have to be set before this function is
  // called, as both are written through.
  dialogue.animChatBox->skeletonGraphic->SetRig(Rig::Load(record.at("rig")));
}

}  // namespace pelmora

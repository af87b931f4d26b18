/*
 * Loads a chapter from its template and hands its content to the scene. TryCreate builds it or
 * returns null, and Init then publishes the animator and fills the rules' lists with targets and
 * keys. The LevelCtrl must have been reset by then, since both steps only add to it. On a first
 * play the keys stay invisible until ResetKeyFirstPlay.
 */
#include "story/play/story_level.h"

#include "app/use_profile.h"
#include "engine/core/random.h"
#include "services/analytics/analytics_controller.h"
#include "story/play/anim_controller.h"
#include "story/play/game_play_story_ctrl.h"
#include "story/play/level_ctrl.h"
#include "story/play/scroll_ctrl.h"
#include "story/play/story_game_scene.h"

namespace pelmora {

std::string StoryLevel::PathOf(int number) {
  // The folder name appears twice: folder "F" and number 3 give "F/F_3".
  return fmt::format("{0}/{0}_{1}", ConfigController::kStoryLevelFolder, number);
}

Ref<StoryLevel> StoryLevel::TryCreate(int number, Ref<Object> parent) {
  // Declared outside the try so that the handler can destroy a root whose unpacking failed.
  Ref<Object> root;
  try {
    root = Templates::Load(PathOf(number));
    const Ref<StoryLevel> level = root->Get<StoryLevel>();
    level->unpack(root);
    // The chapter joins the scene only after it has been unpacked, so a broken one never gets
    // there.
    root->SetParent(std::move(parent));
    return level;
  } catch (const std::exception& failure) {
    Log::Warning("Chapter {} cannot be loaded: {}", number, failure.what());
    if (root) root->Destroy();
    return nullptr;
  }
}

void StoryLevel::Init() {
  AnalyticsController::LogStartLevel(bundle.ShowLevel(), ToString(LevelType::Story));
  Story().animCtrl = animCtrl;
  Story().isFunLevel = isFunLevel;
  CreateSlotTarGet();
  CreateSlotKey();
  // This opens the first target, so the targets must already be listed. On a first play none is
  // opened here.
  if (!UseProfile::IsFirstPlay()) Story().levelCtrl->ActiveHintAndBox();
}

void StoryLevel::CreateSlotTarGet() {
  LevelCtrl& rules = *Story().levelCtrl;
  for (const Ref<Target>& target : targets) {
    target->Node().SetActive(true);
    target->thumnails->color.a = 0;
    target->hint->Node().SetActive(false);
    target->Init();
    rules.listCorrectTarget.push_back(target);
    // Counts keys, not targets: targets that need 2 and 1 keys make 3 steps.
    rules.numberStep += target->NumberOfKey;
  }
}

void StoryLevel::CreateSlotKey() {
  const Ref<ScrollCtrl> tray = Story().hScrollController;
  // Shuffles the chapter's own list in place, and the tray gets its keys in that order.
  Random::Shuffle(pieces);
  for (const Ref<KeyThing>& pattern : pieces) {
    const Ref<KeyThing> key = Instantiate(Story().storyGameScene->keyTemplate, tray->parentElement);
    key->Init(tray);
    // Targets accept a key by this id, so the shuffle does not affect which key fits.
    key->id = pattern->id;
    key->Node().name = fmt::format("Key {}", key->id);
    key->listAnimAction = pattern->listAnimAction;
    key->thumnail->sprite = pattern->thumnail->sprite;
    key->SetIntialSize();
    if (UseProfile::IsFirstPlay()) key->thumnail->color.a = 0;
    Story().levelCtrl->listKey.push_back(key);
  }
  tray->FreezeLayoutSoon();
}

void StoryLevel::ResetKeyFirstPlay() {
  for (const Ref<KeyThing>& key : Story().levelCtrl->listKey) key->thumnail->color = kWhite;
}

}  // namespace pelmora

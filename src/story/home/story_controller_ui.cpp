#include "story/home/story_controller_ui.h"

#include "app/use_profile.h"
#include "jigsaw/board/data_level_save.h"
#include "screens/home/home_scene.h"
#include "story/home/help_story.h"

namespace pelmora {
namespace {

constexpr float kListInset = 10;

}  // namespace

void StoryControllerUI::ClearChildrenContent() {
  // Hidden too, so that the layout leaves no room for them in their last frame.
  for (const Ref<Object>& card : list->content->Children()) card->SetActive(false);
  list->content->DestroyChildren();
  listUIStory.clear();
}

void StoryControllerUI::InitStory() {
  ClearChildrenContent();
  const int openBefore = UseProfile::LevelUnlockStory();
  for (const StoryElement& chapter : homeScene->dataStory.storyElements) {
    listUIStory.emplace_back(Instantiate(elementUI, list->content))->InitStory(chapter);
  }
  const int open = UseProfile::LevelUnlockStory();
  // The tokens that it was counting are spent.
  if (open != openBefore) homeScene->helpStory->Dismiss();
  txtJigsaw->text = fmt::format("x{}", DataLevelSave::TotalJigsaw());
  list->content->Get<SizeFitter>()->Fit();
  list->JumpTo(kListInset + elementUI->Node().size.y * ChapterPlace(open));
}

}  // namespace pelmora

/*
 * Celebrates a won chapter and keeps the records around it. While IsCompleteStoryPopupOpen is set,
 * no card in the story list can unlock. Closing the box clears it and rebuilds the list, which may
 * then open the next chapter.
 */
#include "story/home/popup_complete_story.h"

#include "app/use_profile.h"
#include "jigsaw/board/data_level_save.h"
#include "story/home/story_controller_ui.h"

namespace pelmora {

Ref<PopupCompleteStory> PopupCompleteStory::Setup() {
  FindOrCreate(PathPrefabs::POPUP_COMPLETE_STORY)->InitPopup();
  return instance;
}

void PopupCompleteStory::InitPopup() {
  UseProfile::IsCompleteStoryPopupOpen = true;
  DataLevelSave::SetLevelStoryComplete(UseProfile::FirstWinStoryLevel, true);
  DataLevelSave::SetLevelStoryAnimComplete(UseProfile::FirstWinStoryLevel, false);
  OnCloseBox = Owned(this, &PopupCompleteStory::OnClose);
  if (skeletonDatas.empty()) return;
  const int last = static_cast<int>(skeletonDatas.size()) - 1;
  // Held to the rigs that exist: with chapter 5003 open the place is 2, but a list of two rigs
  // gives index 1.
  skeletonGraphic->SetRig(Rig::Load(skeletonDatas[std::clamp(ChapterPlace(UseProfile::LevelUnlockStory()), 0, last)]));
}

void PopupCompleteStory::Close() {
  // Cleared before the base closes the box, because OnClose takes a flag that is still set as a
  // sign that the scene is going, and skips the rebuild.
  UseProfile::IsCompleteStoryPopupOpen = false;
  BaseBox::Close();
}

void PopupCompleteStory::OnClose() {
  UseProfile::FirstWinStoryLevel = -1;
  // Still set when the box goes with its scene: then there is no list left to rebuild.
  if (std::exchange(UseProfile::IsCompleteStoryPopupOpen, false)) return;
  if (const Ref<StoryControllerUI> tab = StoryControllerUI::Instance()) tab->InitStory();
}

}  // namespace pelmora

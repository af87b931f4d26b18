#pragma once

#include "app/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "story/home/data_story_ui.h"

namespace pelmora {

/// A chapter's card: finished, current or locked. The next chapter's card opens itself when it can be paid for.
class StoryElementUI : public Component {
 public:
  Ref<Button> btnSelectStoryLevel;
  Ref<Image> icon;
  Ref<Text> txtNumber, txtTitle, txtContent;
  /// The cost; its parent is the whole badge.
  Ref<Text> txtCurrentJigsaw;
  /// The lock has an `Image` under it, which shows `unlock` as it goes.
  Ref<Object> objLock;
  Sprite unlock;
  /// The badges of the chapter to play and of a finished one.
  Ref<Object> objContinue, complete;

  void InitStory(const StoryElement& chapter);
  /// Spends the chapter's cost.
  void UnlockNewChapter();
  void OnClickSelectLevel();
  /// Tells the player what a locked chapter still needs.
  void UnlockCondition();
  /// Nothing in the game calls it yet; it is empty.
  void CompleteAnim() {}

 private:
  void Awake() override;
  bool CanUnlock() const;
  void AnimUnlockNewChapter();
  void BindToChapter();

  StoryElement storyElement;
};

}  // namespace pelmora

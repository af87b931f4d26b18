#pragma once

#include "app/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine {
class SkeletonGraphic;
}

namespace pelmora {

/// The carousel's quest card: today's two counts, and the gift that pays once both are reached.
class DailyQuestUI : public Component {
 public:
  Ref<Graphic> fillProgressImage;
  Ref<Text> questProgressText, txtPicEditorFinish;
  /// Its object carries the glow that calls for a tap.
  Ref<Button> rewardButton;
  Ref<SkeletonGraphic> gift;
  /// The gift's speech bubble.
  Ref<Object> giftBoxText;
  Ref<Text> txtGitBox;

  /// Reads the counts and the targets again.
  void Refresh();
  /// Nothing in the game calls it yet.
  void Setup(int numberOfQuest);
  void UpdateUI();
  bool IsClaimGift() const;
  /// Today's pictures to win, of both kinds together.
  int Targets() const { return maxQuestNumber + maxQuestEditorNumber; }
  void OnGiftAnim(bool enable);
  void OnClickClaimRewardButton();

 private:
  void Awake() override { rewardButton->onClick.Connect(this, &DailyQuestUI::OnClickClaimRewardButton); }
  void OnEnable() override;
  void ShowGlow(bool isShown);
  Routine OpenGift(int hints);
  Routine Say(std::string text);

  int currentCompletedLevelsToday = 0, currentCompletedLevelsEditorToday = 0;
  int maxQuestNumber = 0, maxQuestEditorNumber = 0;
  TaskHandle saying_;
};

}  // namespace pelmora

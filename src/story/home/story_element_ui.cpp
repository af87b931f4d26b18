/*
 * Fills a chapter's card from its data and the saved progress, and opens the chapter when it is
 * due. InitStory works out the card's state once and then starts the animation that fits it. An
 * unlock saves the new chapter and the spent tokens at once, and the animation only catches up
 * with that. Taps lead to a notice while the chapter is locked, and into the chapter when it is
 * open.
 */
#include "story/home/story_element_ui.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/anim/tween.h"
#include "engine/core/saturating.h"
#include "engine/core/timer.h"
#include "jigsaw/board/data_level_save.h"
#include "screens/effects/money_effect_controller.h"
#include "story/home/intro_controller.h"

// Tweens and timers do the waiting here. A routine would end, half done, when the player changes the tab.

namespace pelmora {
namespace {

constexpr float kStepTime = 0.5f;
constexpr float kSqueezedScale = 0.5f;
constexpr float kCostNoticeDelay = 1;

}  // namespace

// Connected on all cards, open ones too; there the handler returns at once.
void StoryElementUI::Awake() { btnSelectStoryLevel->onClick.Connect(this, &StoryElementUI::UnlockCondition); }

void StoryElementUI::InitStory(const StoryElement& chapter) {
  storyElement = chapter;
  Node().name = fmt::format("Chapter {}", chapter.showID);
  icon->sprite = chapter.demo;
  txtNumber->text = std::to_string(chapter.showID);
  txtTitle->text = chapter.title;
  txtCurrentJigsaw->text = fmt::format("x{}", chapter.numberJigsaw);

  // Kept in a local, because UnlockNewChapter changes the saved values behind it. A card about to
  // unlock is still drawn as locked below, so that the animation has a lock to remove.
  const bool isUnlockable = CanUnlock();
  const bool isFinished = !isUnlockable && DataLevelSave::IsLevelStoryComplete(chapter.realID);
  const bool isCurrent = !isFinished && chapter.realID == UseProfile::LevelUnlockStory();
  const bool isOpen = isFinished || isCurrent;
  icon->effects.grey = isOpen ? 0 : 1;
  objLock->SetActive(!isOpen);
  txtCurrentJigsaw->Node().Parent()->SetActive(!isOpen);
  objContinue->SetActive(isCurrent);
  complete->SetActive(false);
  if (isOpen || isUnlockable) txtContent->text = chapter.content;
  if (isOpen) BindToChapter();
  if (isFinished) AnimUnlockNewChapter();
  if (isUnlockable) UnlockNewChapter();
}

bool StoryElementUI::CanUnlock() const {
  const int open = UseProfile::LevelUnlockStory();
  // With chapter 5002 open and finished, a total of 12 and a cost of 10, card 5003 unlocks and
  // leaves 2 tokens. Card 5004, built next, then also needs 5003 to be finished, so chapters open
  // in order.
  return DataLevelSave::TotalJigsaw() >= storyElement.numberJigsaw && storyElement.realID - 1 == open &&
         DataLevelSave::IsLevelStoryComplete(open) && !UseProfile::IsCompleteStoryPopupOpen;
}

void StoryElementUI::BindToChapter() {
  btnSelectStoryLevel->onClick.Connect(this, &StoryElementUI::OnClickSelectLevel);
}

void StoryElementUI::UnlockNewChapter() {
  const int cost = storyElement.numberJigsaw;
  // Saved before anything moves, so that a card destroyed halfway through its animation has lost
  // nothing. It also makes CanUnlock false for this card from here on.
  UseProfile::SetLevelUnlockStory(SaturatingAdd(UseProfile::LevelUnlockStory(), 1));
  DataLevelSave::SetTotalJigsaw(std::max(0, SaturatingSub(DataLevelSave::TotalJigsaw(), cost)));
  txtCurrentJigsaw->Node().Parent()->SetActive(false);

  const Ref<Object> card = btnSelectStoryLevel->Node();
  objLock->GetInChildren<Image>()->sprite = unlock;
  // Three steps of half a second: the lock fades, the card shrinks, and it springs back. The grey
  // goes while the card is at its smallest.
  Sequence(this)
      .Append(tween::FadeGroup(objLock, 0, kStepTime))
      .Append(tween::Scale(card, kSqueezedScale, kStepTime).Eased(Ease::OutBack))
      .AppendCallback([this] {
        objLock->SetActive(false);
        icon->effects.grey = 0;
      })
      .Append(tween::Scale(card, 1, kStepTime).Eased(Ease::OutElastic))
      .Unscaled()
      .OnComplete(this, [this] {
        // Connected only at the end, so a tap during the animation starts nothing: UnlockCondition
        // already sees the chapter as open and returns.
        BindToChapter();
        objContinue->SetActive(true);
      });
  Timer::After(this, kCostNoticeDelay, [this, cost] {
    // The tokens are already spent, so leaving here drops only the visual effect.
    if (!IsRunning()) return;
    GameController::Instance()->moneyEffectController->SpawnEffect_FlyUp(Node().WorldPosition(), GiftType::Jigsaw,
                                                                         -cost, kRed);
  });
}

void StoryElementUI::AnimUnlockNewChapter() {
  Timer::After(this, kStepTime, [this] {
    complete->SetActive(true);
    complete->scale = Vec2(0);
    tween::Scale(complete, 1, kStepTime).Eased(Ease::OutBack).Unscaled().OnComplete(this, [this] {
      // Recorded when the badge has finished growing, not when it appears.
      DataLevelSave::SetLevelStoryAnimComplete(storyElement.realID, true);
    });
  });
}

void StoryElementUI::OnClickSelectLevel() {
  feedback::Tap();
  // The first time, the intro takes over: it sets level 1 itself and loads the scene, so this
  // card's number is not used.
  if (DataLevelSave::IsFirstStory()) {
    IntroController::Create();
    DataLevelSave::SetIsFirstStory(false);
  } else {
    UseProfile::SetCurrentNewGamePlayLevel(storyElement.showID);
    GameController::LoadScene(SceneName::NEW_GAMEPLAY);
  }
}

void StoryElementUI::UnlockCondition() {
  if (UseProfile::LevelUnlockStory() >= storyElement.realID) return;
  // With a cost of 10 and 4 tokens this gives 6. It is 0 when the tokens suffice but the chapter
  // before is not finished.
  const int missing = std::max(0, SaturatingSub(storyElement.numberJigsaw, DataLevelSave::TotalJigsaw()));
  feedback::Notice(Node(), fmt::format("Collect {}to unlock story!", missing), feedback::NoticeStyle::Text);
}

}  // namespace pelmora

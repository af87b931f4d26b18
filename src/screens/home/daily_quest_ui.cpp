/*
 * Keeps copies of today's counts and targets, read from the profile and the quest by `Refresh`,
 * and draws the texts, the bar and the gift from them. Enabling the card refreshes it; `UpdateUI`
 * alone only redraws the copies. A tap on the gift either pays the hints and plays the opening, or
 * explains in a bubble why there is nothing to take.
 */
#include "screens/home/daily_quest_ui.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/saturating.h"
#include "screens/popups/daily_quest.h"

namespace pelmora {
namespace {

constexpr float kOpeningTime = 0.5f;
constexpr float kBubbleTime = 2;

}  // namespace

void DailyQuestUI::OnEnable() {
  // Leaving the tab ends the routine that would have hidden it.
  giftBoxText->SetActive(false);
  Refresh();
}

void DailyQuestUI::Refresh() {
  const DailyQuestSingleData quest = GameController::Instance()->dailyQuest->GetTodayQuest();
  currentCompletedLevelsToday = UseProfile::CurrentTodayCompletedLevels();
  currentCompletedLevelsEditorToday = UseProfile::CurrentTodayCompletedLevelsEditorChoice();
  maxQuestNumber = quest.numberOfClearLevels;
  maxQuestEditorNumber = quest.numberOfClearLevelsEditorChoice;
  UpdateUI();
  OnGiftAnim(IsClaimGift());
}

void DailyQuestUI::Setup(int) {
  OnGiftAnim(!UseProfile::IsClaimDailyQuestRewardToday());
  UpdateUI();
}

void DailyQuestUI::UpdateUI() {
  // Each count is capped at its own target, so extra wins of one kind cannot stand in for the
  // other. With targets 3 and 1, counts 5 and 0 show 3/3 and 0/1, and fill the bar to 0.75.
  const int normal = std::min(currentCompletedLevelsToday, maxQuestNumber);
  const int editorChoice = std::min(currentCompletedLevelsEditorToday, maxQuestEditorNumber);
  questProgressText->text = fmt::format("{}/{}", normal, maxQuestNumber);
  txtPicEditorFinish->text = fmt::format("{}/{}", editorChoice, maxQuestEditorNumber);
  fillProgressImage->fillAmount =
      Clamp01(static_cast<float>(normal + editorChoice) / std::max(1, maxQuestNumber + maxQuestEditorNumber));
}

bool DailyQuestUI::IsClaimGift() const {
  return !UseProfile::IsClaimDailyQuestRewardToday() && currentCompletedLevelsEditorToday >= maxQuestEditorNumber &&
         currentCompletedLevelsToday >= maxQuestNumber;
}

void DailyQuestUI::ShowGlow(bool isShown) { rewardButton->Node().Get<SkeletonGraphic>()->SetEnabled(isShown); }

void DailyQuestUI::OnGiftAnim(bool enable) {
  ShowGlow(enable);
  // A gift that cannot be claimed rests open if today's was taken, and closed if it is still to be
  // earned.
  const char* resting = UseProfile::IsClaimDailyQuestRewardToday() ? "opened" : "idle";
  gift->State().Set(0, enable ? "idle2" : resting, true);
}

void DailyQuestUI::OnClickClaimRewardButton() {
  // The earlier bubble's routine would otherwise go on to hide the new text before its time.
  saying_.Stop();
  if (IsClaimGift()) {
    const int hints = GameController::Instance()->dailyQuest->GetTodayCoinReward();
    // The claim and the hints are recorded before the animation, so leaving midway loses only the
    // show, and a second tap finds the gift already claimed.
    UseProfile::SetIsClaimDailyQuestRewardToday(true);
    UseProfile::SetHint(SaturatingAdd(UseProfile::Hint(), hints));
    StartRoutine(OpenGift(hints));
  } else if (UseProfile::IsClaimDailyQuestRewardToday()) {
    saying_ = StartRoutine(Say("Recive Gift Tomorow"));
  } else {
    // At least one difference is above zero here; the other may be zero or negative, since these
    // counts are not capped.
    saying_ = StartRoutine(Say(QuestReminder(maxQuestNumber - currentCompletedLevelsToday,
                                             maxQuestEditorNumber - currentCompletedLevelsEditorToday)));
  }
}

Routine DailyQuestUI::OpenGift(int hints) {
  ShowGlow(false);
  gift->State().Set(0, "open", false);
  co_await Seconds(kOpeningTime);
  feedback::HintsGained(gift->Node(), hints);
  OnGiftAnim(false);
}

Routine DailyQuestUI::Say(std::string text) {
  txtGitBox->text = std::move(text);
  giftBoxText->SetActive(true);
  co_await Seconds(kBubbleTime);
  giftBoxText->SetActive(false);
}

}  // namespace pelmora

/*
 * Sets up the home screen and decides what a visit opens with: the collection last played, the
 * story tab on a return from the story, then the completed chapter's popup and the jigsaw gift.
 * Flags in `UseProfile` carry these requests between scenes, and the one-time ones are cleared
 * here as they are served. Taps on tabs go through `SelectTable`, which adds feedback, while
 * `Init` switches tabs silently through `ShowTab`.
 */
#include "screens/home/home_scene.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/save_controller.h"
#include "app/use_profile.h"
#include "jigsaw/board/data_level_save.h"
#include "online/leaderboard/leaderboard_controller.h"
#include "screens/home/pelmora_event_data.h"
#include "screens/home/scroll_controller.h"
#include "screens/home/select_level_box.h"
#include "screens/home/tab_buttons.h"
#include "screens/popups/confirm_box.h"
#include "screens/popups/connection_boxes.h"
#include "screens/popups/settings_box.h"
#include "screens/popups/waiting_box.h"
#include "story/home/help_story.h"
#include "story/home/jigsaw_gift_recive.h"
#include "story/home/popup_complete_story.h"

namespace pelmora {

void HomeScene::Init() {
  GameController::Instance()->currentLevel = nullptr;

  settingBtn->onClick.Connect(this, &HomeScene::OnClickSetting);
  selectLevelBox->Init();
  // Measures the grid. Levels added before this would be laid out with the default shape, whose
  // cells have a side of 0.
  scrollController->Init();
  scrollControllerEditorChoice->Init();
  for (const auto& collection : collections) collection->Init();

  _isNeedToFetchLeaderboard = true;
  btnTab[kStoryTab]->Init(Owned(this, &HomeScene::OnSelectStory));
  btnTab[kLevelsTab]->Init(Owned(this, &HomeScene::OnSelectNormal));
  btnTab[kLeaderboardTab]->Init(Owned(this, &HomeScene::OnSelectLeaderboard));

  const auto& lastPlayed = UseProfile::levelSelected;
  // With no level played yet, the normal collection is opened.
  const bool wasEditorChoice = lastPlayed && lastPlayed->levelType == LevelType::EditorChoice;
  collections[wasEditorChoice ? kEditorChoiceCollection : kNormalCollection]->ChangeCollection();

  if (UseProfile::BackFromStoryToHome()) {
    ShowTab(kStoryTab);
    UseProfile::SetBackFromStoryToHome(false);
  }
  ShowCompletedChapter();

  const auto& chapters = dataStory.storyElements;
  // Once the last chapter is complete, no gift is shown and the flag is left as it is.
  if (UseProfile::isReciveJigsaw && !chapters.empty() && !DataLevelSave::IsLevelStoryComplete(chapters.back().realID)) {
    ShowGiftJigsaw();
    UseProfile::isReciveJigsaw = false;
  }
}

void HomeScene::ShowCompletedChapter() {
  const int open = UseProfile::LevelUnlockStory();
  if (GameController::Instance()->saveController->IsLevelComplete(open) && !DataLevelSave::IsLevelStoryComplete(open)) {
    // Also true of a win in an earlier run that never came home, which nothing else remembers.
    UseProfile::FirstWinStoryLevel = open;
  } else if (!UseProfile::BackFromStoryOpenPopUpComplete() || UseProfile::FirstWinStoryLevel == -1) {
    // Without a win found above, the popup needs both the request to open it and a recorded first
    // win; -1 stands for none.
    return;
  }
  UseProfile::SetBackFromStoryOpenPopUpComplete(false);
  PopupCompleteStory::Setup()->Show();
}

void HomeScene::ShowGiftJigsaw() {
  if (DataLevelSave::CurrentJigsaw == 0) return;
  const auto gift = Templates::Instantiate<JigsawGiftRecive>(JigsawGiftRecive::kPath, homeCanvas);
  gift->StartRoutine(gift->Init());
}

void HomeScene::InitHelpStoryIcon() {
  const auto& chapters = dataStory.storyElements;
  // With no chapters the upper bound of the clamp below would be -1, under its lower bound, which
  // `std::clamp` does not allow.
  if (chapters.empty()) return;
  const int open = UseProfile::LevelUnlockStory();
  // A completed chapter moves the icon on by one place. With five chapters and the last one
  // complete, 4 + 1 is clamped back to 4, so the icon stays on the last.
  const int place = ChapterPlace(open) + (DataLevelSave::IsLevelStoryComplete(open) ? 1 : 0);
  helpStory->InitHelp(chapters[std::clamp(place, 0, static_cast<int>(chapters.size()) - 1)]);
}

void HomeScene::SelectTable(int index) {
  feedback::Click();
  ShowTab(index);
}

void HomeScene::ShowTab(int index) {
  // Everything is switched off first, so that one tab is left on whichever was open before. An
  // index outside the arrays makes `at` throw with all tabs off.
  for (const auto& button : btnTab) button->SetState(false);
  for (const auto& panel : objTab) panel->SetActive(false);
  btnTab.at(index)->SetState(true);
  objTab.at(index)->SetActive(true);
}

void HomeScene::OnSelectLeaderboard() {
  SelectTable(kLeaderboardTab);
  // The flag is cleared only by a successful read, so after a failure the next visit to the tab
  // tries again.
  if (!_isNeedToFetchLeaderboard) return;

  const Ref<WaitingBox> waiting = WaitingBox::Setup();
  waiting->ShowQueue(true);
  // Both answers must hide the waiting box, which nothing else here takes down.
  const auto onSuccess = [this, waiting] {
    _isNeedToFetchLeaderboard = false;
    waiting->HideQueue();
  };
  const auto onFail = [this, waiting] {
    waiting->HideQueue();
    ConfirmBox::Setup()->AddMessageYes("Network Error", "Can't connect to server!\nPlease retry later!",
                                       Owned(this, &HomeScene::OnSelectNormal));
  };
  GameController::Instance()->leaderboardController->iqLeaderboard->FetchLeaderboardData(Owned(this, onSuccess),
                                                                                         Owned(this, onFail));
}

void HomeScene::OnClickSetting() {
  feedback::Tap();
  SettingsBox::Setup()->OnShow();
}

void HomeScene::ShowConnectionFailure(FetchFailure failure) {
  const Ref<FailConnectionBox> box =
      FailConnectionBox::Setup(Owned(this, [this] { collections[kNormalCollection]->ChangeCollection(); }));
  box->SayWhy(failure);
  box->Show();
}

void HomeScene::SetUpPigBank() { Log::Debug("Current coin: {}", PelmoraEventData::Get().PigBank_CurrentCoin); }

}  // namespace pelmora

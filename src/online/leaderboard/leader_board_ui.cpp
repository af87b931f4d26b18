/*
 * Splits the published rows between the podium and the scrolling list, and shows the player's own
 * row apart from both. It draws once when the tab wakes and again at each onLeaderboardUpdate or
 * successful rename, each time from the rows that the leaderboard holds at that moment.
 */
#include "online/leaderboard/leader_board_ui.h"

#include <algorithm>

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/use_profile.h"
#include "jigsaw/board/data_level_save.h"
#include "online/leaderboard/leaderboard_controller.h"
#include "online/leaderboard/popup_rename.h"
#include "screens/home/ui_home_scene.h"
#include "screens/popups/settings_box.h"

namespace pelmora {
namespace {

IqLeaderboard& Board() { return *GameController::Instance()->leaderboardController->iqLeaderboard; }

}  // namespace

void LeaderBoardUI::Awake() {
  if (!instance) instance = this;
  InitLeaderBoard();
  onArea->onClick.Connect(this, &LeaderBoardUI::OnArea);
  onWorld->onClick.Connect(this, &LeaderBoardUI::OnWorld);
}

void LeaderBoardUI::InitLeaderBoard() {
  Board().onLeaderboardUpdate.Connect(this, &LeaderBoardUI::OnIqLeaderboardChange);
  // Draws the rows already held, which would otherwise not appear until the next publishing.
  OnIqLeaderboardChange();
  if (DataLevelSave::IsRename()) notiRename->SetActive(false);
  DataLevelSave::SetIsSuggestRank(true);
  if (UIHomeScene::instance) UIHomeScene::instance->iconNotiRank->SetActive(false);
}

void LeaderBoardUI::OnIqLeaderboardChange() {
  const BaseLeaderboard::Rows& rows = Board().Leaderboard();
  // With five rows, three go to the podium and two to the list; with two rows, the list is empty
  // and the note shows. The smaller size also keeps begin() + onPodium inside the rows.
  const std::size_t onPodium = std::min(rows.size(), topLeaderboard.size());
  for (std::size_t place = 0; place < onPodium; ++place) topLeaderboard[place]->Init(rows[place]);
  // This just hands the rows over; the list is redrawn by Init at the end.
  rankController->AddData({rows.begin() + onPodium, rows.end()});
  emptyNote->SetActive(rows.size() == onPodium);

  if (const std::optional<LeaderboardElement>& own = Board().SelfData) {
    txtMyname->text = OnOneLine(own->DisplayName);
    GetAvatar(own->AvatarUrl);
    myLeaderboard->Init(*own);
    hasShownOwnRow_ = true;
  } else if (!hasShownOwnRow_) {
    ShowUnrankedPlayer();
  }
  rankController->Init();
}

void LeaderBoardUI::ShowUnrankedPlayer() {
  // An empty stored name leaves the label's present text.
  if (!UseProfile::DisplayName().empty()) txtMyname->text = OnOneLine(UseProfile::DisplayName());
  myLeaderboard->pointText->text = std::to_string(UseProfile::IqPoint());
  GetAvatar(UseProfile::AvatarUrl());
}

void LeaderBoardUI::GetAvatar(const std::string& avatarUrl) {
  // Without this, a slow download for an earlier address could finish last and replace the newer
  // picture.
  avatarLoad_.Stop();
  // On the app root, so that the picture still comes when the player looks at another tab meanwhile.
  avatarLoad_ = GameController::Instance()->StartRoutine(ShowDownloadedPicture(avatar, avatarUrl));
}

void LeaderBoardUI::OpenRename() {
  // The single rename is already used, so the button does nothing.
  if (DataLevelSave::IsRename()) return;
  feedback::Click();
  PopupRename::Setup(Owned(this, &LeaderBoardUI::OnIqLeaderboardChange))->Show();
}

void LeaderBoardUI::OnArea() { feedback::Notice(onArea->Node(), "Coming soon!", feedback::NoticeStyle::Text, kRed); }

void LeaderBoardUI::OnClickSetting() {
  feedback::Click();
  SettingsBox::Setup()->OnShow();
}

}  // namespace pelmora

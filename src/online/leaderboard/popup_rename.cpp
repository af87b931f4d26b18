/*
 * Checks the length of the typed name, sends it through the sync controller and, on success, uses
 * up the player's one rename. A single request runs at a time. Both outcomes end in the same
 * `finish` function, which holds references to the popup and the waiting box and checks them
 * before use.
 */
#include "online/leaderboard/popup_rename.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "engine/io/unicode.h"
#include "jigsaw/board/data_level_save.h"
#include "online/leaderboard/leader_board_ui.h"
#include "online/sync/sync_controller.h"
#include "screens/popups/waiting_box.h"

namespace pelmora {
namespace {

/// In UTF-16 code units.
constexpr int kShortestName = 3, kLongestName = 20;
constexpr Color kSuccessColor = Color::Hex(0x1E9E4A);

}  // namespace

Ref<PopupRename> PopupRename::Setup(Action onSuccess) {
  // The popup is shared, so each call replaces the callback of the one before.
  FindOrCreate(PathPrefabs::POPUP_RENAME)->onRenameSuccess = std::move(onSuccess);
  return instance;
}

void PopupRename::Rename() {
  // The waiting overlay stops the pointer, but not the Enter key.
  if (isSending_) return;
  feedback::Click();
  const int length = Utf16Length(txtName->Value());
  // An empty field counts as a cancel and closes without a message; lengths 1 and 2 get the error
  // below. A character outside the basic plane counts as two units, so ten such emoji reach the
  // limit of 20.
  if (length == 0) return Close();
  if (length > kLongestName) return Notify("Name more than 20 characters", kRed);
  if (length < kShortestName) return Notify("Name less than 3 characters", kRed);

  // Set before sending, because the answer clears it again.
  isSending_ = true;
  const Ref<WaitingBox> waiting = WaitingBox::Setup();
  waiting->ShowQueue(false);
  // The login that a rename starts can bring a cloud copy, which ends this scene before the answer comes.
  const auto finish = [popup = Ref(this), waiting](bool isRenamed) {
    // Recorded before the check of the popup, so the rename counts even when the popup is gone.
    if (isRenamed) DataLevelSave::SetIsRename(true);
    if (waiting) waiting->HideQueue();
    if (!popup) return;
    popup->isSending_ = false;
    isRenamed ? popup->OnRenamed() : popup->Notify("Rename Fail! Check your internet connection", kRed);
  };
  GameController::Instance()->syncController->SaveName(txtName->Value(), std::bind(finish, true),
                                                       std::bind(finish, false));
}

void PopupRename::OnRenamed() {
  Notify("Rename Complete!", kSuccessColor);
  Call(onRenameSuccess);
  // The tab may not exist, as the popup does not depend on it.
  if (LeaderBoardUI::instance) LeaderBoardUI::instance->notiRename->SetActive(false);
  Close();
}

void PopupRename::Notify(const std::string& text, Color color) const {
  feedback::Notice(Node(), text, feedback::NoticeStyle::Text, color);
}

}  // namespace pelmora

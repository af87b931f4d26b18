/*
 * Prepares and closes the boxes that report connection trouble. For a failed picture, `Setup`
 * stores the close action, `SayWhy` picks the texts and the image, and `CloseBox` runs the action
 * before it shuts the level panel and the box.
 */
#include "screens/popups/connection_boxes.h"

#include "app/use_profile.h"
#include "engine/io/localization.h"
#include "screens/home/home_controller.h"
#include "screens/home/home_scene.h"
#include "screens/home/select_level_box.h"

namespace pelmora {

Ref<FailConnectionBox> FailConnectionBox::Setup(Action onClose, bool, Action) {
  // An existing box is reused, and the new action replaces its old one.
  FindOrCreate(PathPrefabs::FAIL_CONNECTION_BOX)->onClose = std::move(onClose);
  Log::Debug("faill ");
  return instance;
}

void FailConnectionBox::SayWhy(FetchFailure failure) {
  const bool isNetwork = IsNetworkFailure(failure);
  titleText->text = Localization::Get(isNetwork ? "connection_failed_title" : "picture_unavailable_title");
  messageText->text = Localization::Get(isNetwork ? "connection_failed_text" : "picture_unavailable_text");
  picture->sprite = Sprites::Get(isNetwork ? "home/cloud_offline" : "home/piece_asleep");
}

void FailConnectionBox::CloseBox() {
  try {
    // Runs a copy, because the action may call `Setup` and so replace `onClose` while it is
    // running. A standard exception stops here, so the closing below still happens.
    Call(Action(onClose));
  } catch (const std::exception& error) {
    Log::Warning("The connection box's close action failed: {}", error.what());
  }
  if (const auto home = HomeController::Instance()) home->homeScene->selectLevelBox->OnClose();
  Close();
}

void NoInternetBox::Show() {
  constexpr int kLastUndisturbedLevel = 3;
  // At level 3 the call activates nothing; at level 4 it opens the box.
  if (UseProfile::LevelUnlock() > kLastUndisturbedLevel) BaseBox::Show();
}

}  // namespace pelmora

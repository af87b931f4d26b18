#include "screens/popups/connection_boxes.h"

#include "app/use_profile.h"
#include "screens/home/home_controller.h"
#include "screens/home/home_scene.h"
#include "screens/home/select_level_box.h"

namespace pelmora {

Ref<FailConnectionBox> FailConnectionBox::Setup(Action onClose, bool, Action) {
  FindOrCreate(PathPrefabs::FAIL_CONNECTION_BOX)->onClose = std::move(onClose);
  Log::Debug("faill ");
  return instance;
}

void FailConnectionBox::CloseBox() {
  try {
    Call(Action(onClose));
  } catch (const std::exception& error) {
    Log::Warning("The connection box's close action failed: {}", error.what());
  }
  if (const auto home = HomeController::Instance()) home->homeScene->selectLevelBox->OnClose();
  Close();
}

void NoInternetBox::Show() {
  constexpr int kLastUndisturbedLevel = 3;
  if (UseProfile::LevelUnlock() > kLastUndisturbedLevel) BaseBox::Show();
}

}  // namespace pelmora

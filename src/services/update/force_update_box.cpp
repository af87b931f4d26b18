/*
 * Connects the update prompt's buttons and sets its text, decline button and escape lock according
 * to the form asked for.
 */
#include "services/update/force_update_box.h"

#include "app/config.h"
#include "engine/io/localization.h"
#include "platform/app_store.h"
#include "screens/popups/box_controller.h"

namespace pelmora {

void ForceUpdateBox::OnAwake() {
  btnUpdate->onClick.Connect(this, &ForceUpdateBox::ForceUpdate);
  btnNoThanks->onClick.Connect(this, &ForceUpdateBox::NoThanks);
}

void ForceUpdateBox::Show(bool isNothanks) {
  Show();
  btnNoThanks->Node().SetActive(isNothanks);
  txtContent->text = Localization::Get(isNothanks ? "update_soft" : "update_hard");
  // Only the hard form sets this lock, alongside hiding the decline button.
  if (!isNothanks) BoxController::Instance()->isLockEscape = true;
}

void ForceUpdateBox::ForceUpdate() { platform::AppStore::Instance().OpenPage(Config::OPEN_LINK_RATE); }

}  // namespace pelmora

/*
 * Connects the buttons of two popups: all of them close their box, and the join button also
 * records in the profile that the player said yes.
 */
#include "screens/home/event_popups.h"

#include "app/use_profile.h"

namespace pelmora {

void PopupBlockEvent::OnAwake() {
  for (const Ref<Button>& button : {bgButton, closeButton}) button->onClick.Connect(this, &PopupBlockEvent::Close);
}

void PopupInviteJigsaw::OnAwake() {
  joinButton->onClick.Connect(this, [] { UseProfile::SetIsClickJigsawEvent(true); });
  for (const Ref<Button>& button : {bgButton, closeButton, joinButton}) {
    button->onClick.Connect(this, &PopupInviteJigsaw::Close);
  }
}

}  // namespace pelmora

#pragma once

#include "engine/ui/button.h"
#include "screens/popups/base_box.h"

namespace pelmora {

/// Tells a new player that events come later.
class PopupBlockEvent : public SingleBox<PopupBlockEvent> {
 public:
  Ref<Button> bgButton, closeButton;

  static Ref<PopupBlockEvent> Setup(bool /*isSaveBox*/ = false, Action /*actionOpenBoxSave*/ = {}) {
    return Open(PathPrefabs::BLOCK_EVENT_UI);
  }

 private:
  void OnAwake() override;
};

/// Invites the player to the jigsaw event, and remembers a yes.
class PopupInviteJigsaw : public SingleBox<PopupInviteJigsaw> {
 public:
  Ref<Button> bgButton, closeButton, joinButton;

  /// Nothing in the game opens it yet: the jigsaw event cannot be played.
  static Ref<PopupInviteJigsaw> Setup(bool /*isSaveBox*/ = false, Action /*actionOpenBoxSave*/ = {}) {
    return FindOrCreate(PathPrefabs::INVITE_JIGSAW_EVENT_UI);
  }

 private:
  void OnAwake() override;
};

}  // namespace pelmora

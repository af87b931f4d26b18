#pragma once

#include "screens/popups/base_box.h"
#include "story/home/intro_controller.h"
#include "story/play/anim_controller.h"

namespace pelmora {

/// Invites the player of a board into the story.
class PopupSuggestStory : public SingleBox<PopupSuggestStory> {
 public:
  Ref<AnimController> animController;

  static Ref<PopupSuggestStory> Setup() {
    FindOrCreate(PathPrefabs::POPUP_SUGGEST_STORY)->animController->Init();
    return instance;
  }

  void HelpButton() { IntroController::Create(); }
};

}  // namespace pelmora

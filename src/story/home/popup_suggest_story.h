#pragma once

#include "screens/popups/base_box.h"
#include "screens/popups/path_prefabs.h"

namespace pelmora {

/// Invites the player into the story.
class PopupSuggestStory : public SingleBox<PopupSuggestStory> {
 public:
  /// Empty in a build without its layout.
  static Ref<PopupSuggestStory> Setup() {
    return Templates::Has(PathPrefabs::POPUP_SUGGEST_STORY) ? Open(PathPrefabs::POPUP_SUGGEST_STORY) : nullptr;
  }
};

}  // namespace pelmora

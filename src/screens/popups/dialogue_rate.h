#pragma once

#include "screens/popups/base_box.h"
#include "screens/popups/path_prefabs.h"

namespace pelmora {

/// Asks the player to rate the game.
class DialogueRate : public SingleBox<DialogueRate> {
 public:
  /// Empty in a build without its layout.
  static Ref<DialogueRate> Setup() {
    return Templates::Has(PathPrefabs::RATE_GAME_BOX) ? Open(PathPrefabs::RATE_GAME_BOX) : nullptr;
  }
};

}  // namespace pelmora

/*
 * Gives the tray a fresh copy of listKey, so accepted keys drop out of its layout.
 */
#include "story/play/scroll_ctrl.h"

#include "story/play/game_play_story_ctrl.h"
#include "story/play/level_ctrl.h"

namespace pelmora {

std::vector<Ref<TrayItem>> ScrollCtrl::Items() const {
  const auto& keys = Story().levelCtrl->listKey;
  return {keys.begin(), keys.end()};
}

}  // namespace pelmora

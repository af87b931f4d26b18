#pragma once

#include "jigsaw/play/sliding_tray.h"

namespace pelmora {

/// Keeps a drag from being left half done when the app loses or regains the screen: the piece goes back to the tray,
/// and input is blocked for a moment.
class AppPause : public Component {
 public:
  Ref<SlidingTray> tray;

  void OnApplicationPause(bool) override { Interrupt(); }
  void OnApplicationFocus(bool) override { Interrupt(); }

 private:
  void Interrupt();
  Routine CanDragAgain();

  TaskHandle block_;
};

}  // namespace pelmora

#pragma once

#include "jigsaw/play/sliding_tray.h"

namespace pelmora {

/// The story's tray, which holds the keys that are still in play.
class ScrollCtrl : public SlidingTray {
 public:
  std::vector<Ref<TrayItem>> Items() const override;
  void CheckViewIndex() { RecordHomes(); }
};

}  // namespace pelmora

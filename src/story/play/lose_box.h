#pragma once

#include "engine/ui/button.h"
#include "screens/popups/base_box.h"

namespace pelmora {

/// Opens when the last heart is gone: try the chapter again, or go home.
class LoseBox : public SingleBox<LoseBox> {
 public:
  Ref<Button> homeBtn, retryBtn;

  static Ref<LoseBox> Setup() { return Open(PathPrefabs::LOSE_BOX); }

  /// Nothing in the game calls it yet.
  void OnShow() {}
  void CloseScene();
  void Retry();

 private:
  void OnAwake() override;
};

}  // namespace pelmora

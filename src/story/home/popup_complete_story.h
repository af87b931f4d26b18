#pragma once

#include <string>
#include <vector>

#include "engine/anim/skeleton_graphic.h"
#include "engine/ui/button.h"
#include "screens/popups/base_box.h"

namespace pelmora {

/// Celebrates the chapter `UseProfile::FirstWinStoryLevel` and marks it finished. The next chapter cannot open until
/// this has closed.
class PopupCompleteStory : public SingleBox<PopupCompleteStory> {
 public:
  Ref<SkeletonGraphic> skeletonGraphic;
  /// The name of each chapter's rig, in order.
  std::vector<std::string> skeletonDatas;
  Ref<Button> continueBtn;

  static Ref<PopupCompleteStory> Setup();

  void ButtonContinue() { Close(); }
  void Close() override;

 private:
  void OnAwake() override { continueBtn->onClick.Connect(this, &PopupCompleteStory::ButtonContinue); }
  void InitPopup();
  void OnClose();
};

}  // namespace pelmora

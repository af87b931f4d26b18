#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/popups/base_box.h"

namespace pelmora {

/// The one message box: `ConfirmBox::Setup()->AddMessageYes(title, message, action)`. A new message replaces the last
/// one and its actions. An action may be empty, and runs after the box has closed.
class ConfirmBox : public SingleBox<ConfirmBox> {
 public:
  Ref<Button> yesBtn, noBtn, closeBtn;
  Ref<Text> textYes, textNo, titleText, messegerText;
  /// Runs at every closing.
  Action moreActionOff;
  /// Runs once, half a second after the next closing.
  Action actionHide;

  static Ref<ConfirmBox> Setup() { return Open(PathPrefabs::CONFIRM_POPUP); }

  void AddMessageYes(const std::string& str, const std::string& message, Action actionYes = {});
  /// Nothing in the game calls these two yet.
  void AddMessageYesNo(const std::string& str, const std::string& message, Action actionYes, Action actionNo,
                       const std::string& stringYes = "", const std::string& stringNo = "");
  void AddMessageYesHasCloseBtn(const std::string& str, const std::string& message, Action actionYes = {});

 private:
  void OnAwake() override;
  void DoClose() override;
  void Offer(Button& button, Action action);
};

}  // namespace pelmora

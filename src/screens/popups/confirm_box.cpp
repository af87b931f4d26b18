/*
 * Fills the shared box with a message and its actions, and adds a delayed hook to closing. The
 * variants all go through `AddMessageYes`, which hides the no and close buttons; the other two
 * then show again what they need, so they must call it first.
 */
#include "screens/popups/confirm_box.h"

#include "engine/anim/tween.h"

namespace pelmora {

void ConfirmBox::OnAwake() { closeBtn->onClick.Connect(this, &ConfirmBox::Close); }

void ConfirmBox::Offer(Button& button, Action action) {
  button.Node().SetActive(true);
  // Without this, the action of an earlier message would run as well.
  button.onClick.Clear();
  button.onClick.Connect(this, [this, action = std::move(action)] {
    // Closing comes first, so a new message put up by the action is not shut by the same press.
    Close();
    Call(action);
  });
}

void ConfirmBox::AddMessageYes(const std::string& str, const std::string& message, Action actionYes) {
  titleText->text = str;
  messegerText->text = message;
  Offer(*yesBtn, std::move(actionYes));
  noBtn->Node().SetActive(false);
  closeBtn->Node().SetActive(false);
}

void ConfirmBox::AddMessageYesNo(const std::string& str, const std::string& message, Action actionYes, Action actionNo,
                                 const std::string& stringYes, const std::string& stringNo) {
  AddMessageYes(str, message, std::move(actionYes));
  Offer(*noBtn, std::move(actionNo));
  textYes->text = stringYes.empty() ? "Yes" : stringYes;
  textNo->text = stringNo.empty() ? "No" : stringNo;
}

void ConfirmBox::AddMessageYesHasCloseBtn(const std::string& str, const std::string& message, Action actionYes) {
  AddMessageYes(str, message, std::move(actionYes));
  closeBtn->Node().SetActive(true);
}

void ConfirmBox::DoClose() {
  constexpr float kShrinkTime = 0.5f;
  BaseBox::DoClose();
  // Before the hook, which may open the box again and so take the panel over.
  tween::Kill(mainPanel);
  mainPanel->scale = {1, 1};
  // The object is already inactive, so this tween serves to run `actionHide` half a second later.
  // The action is emptied before it is called, which lets it set a new one.
  tween::Scale(mainPanel, 0, kShrinkTime).Eased(Ease::InBack).Unscaled().OnComplete(this, [this] {
    Call(std::exchange(actionHide, nullptr));
  });
  Call(moreActionOff);
}

}  // namespace pelmora

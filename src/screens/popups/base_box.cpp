/*
 * Carries a box through opening and closing by way of its object's active state. Activation puts
 * the box on the stack, names it, starts its entrance and runs `OnStart`. Closing pops the stack
 * and deactivates the object, which then fires the close hooks. A box with `isNotStack` skips the
 * stack at both ends.
 */
#include "screens/popups/base_box.h"

#include "app/feedback.h"
#include "engine/anim/tween.h"
#include "engine/core/type_name.h"
#include "screens/popups/box_controller.h"

namespace pelmora {
namespace {

constexpr float kAppearTime = 0.5f;
/// Leaves room above each popup for the canvases inside it.
constexpr int kOrdersPerPopup = 40;

}  // namespace

void BaseBox::Awake() {
  popupCanvas = Node().Get<Canvas>();
  if (popupCanvas && isPopup) popupCanvas->sortingLayer = CanvasLayer::Popup;
  // Last, so that an override can already use `popupCanvas`.
  OnAwake();
}

void BaseBox::OnActivate() {
  if (!isNotStack) {
    if (!isPopup && canvasGroupPanel) canvasGroupPanel->blocksRaycasts = false;
    BoxController::Instance()->AddNewBackObj(this);
  }
  SetIDPopup();
  DoAppear();
  OnStart();
}

// Taken from the dynamic type, so two boxes of one class share an id, and with it one saved entry.
void BaseBox::SetIDPopup() { iDPopup = TypeName(typeid(*this)); }

void BaseBox::DoAppear() {
  if (!isAnim || !mainPanel) return;
  // A tween left from an earlier opening or closing would fight this one over the scale.
  tween::Kill(mainPanel);
  mainPanel->scale = {0, 0};
  tween::Scale(mainPanel, 1, kAppearTime).Eased(Ease::OutBack).Unscaled();
}

void BaseBox::Close() {
  // Popped before the object goes inactive, so a close hook that opens another box finds this one
  // already off the stack.
  if (!isNotStack) BoxController::Instance()->Remove();
  DoClose();
  feedback::Click();
}

void BaseBox::CloseToPoint(Ref<Object> point) {
  if (!isNotStack) BoxController::Instance()->Remove();
  DoCloseToPoint(std::move(point));
}

void BaseBox::DoClose() { Hide(); }

void BaseBox::DoCloseToPoint(Ref<Object>) { Hide(); }

void BaseBox::Hide() {
  Node().SetActive(false);
  if (!isPopup && canvasGroupPanel) canvasGroupPanel->blocksRaycasts = true;
}

void BaseBox::OnDeactivate() {
  // Emptied before the call, so a hook can set a new `OnCloseBox` without its being wiped
  // afterwards.
  Call(std::exchange(OnCloseBox, nullptr));
  if (const auto controller = BoxController::Instance()) Call(controller->actionOnClosedOneBox);
}

void BaseBox::DestroyBox() {
  Call(OnCloseBox);
  Node().Destroy();
}

void BaseBox::InitBoxSave(bool isSaveBox, Action actionOpenBoxSave) {
  isBoxSave = isSaveBox;
  actionOpenSaveBox = std::move(actionOpenBoxSave);
}

void BaseBox::SaveBox() {
  if (isBoxSave) BoxController::Instance()->AddBoxSave(iDPopup, actionOpenSaveBox);
}

void BaseBox::RemoveSaveBox() { BoxController::Instance()->RemoveBoxSave(iDPopup); }

void BaseBox::ChangeLayerHandle(int& indexInStack) {
  if (isPopup && popupCanvas) {
    // With only popups on the stack, the first gets 20 + 0 = 20 and the second 20 + 40 = 60.
    popupCanvas->sortingOrder = indexInStack + BoxController::BASE_INDEX_LAYER;
    Call(OnChangeLayer, static_cast<int>(popupCanvas->sortingLayer));
    indexInStack += kOrdersPerPopup;
  } else if (!isPopup && contentPanel) {
    Node().BringToFront();
  }
}

}  // namespace pelmora

#pragma once

#include "engine/ui/input.h"

namespace engine {

/// Makes its object's rectangle pressable. While pressed, the object and all under it are shown a little smaller
/// and darker; its own scale and colours are left alone, so tweens can use them.
class Button : public Component, public PressHandler {
 public:
  Signal<> onClick;
  /// A button that is not interactable still catches the pointer.
  bool interactable = true;
  /// Off for one that shows its state itself, such as the selected tab.
  bool dimsWhenDisabled = true;
  /// Off for a backdrop or anything else that should not move under the finger.
  bool showsPress = true;

  void OnPointerDown(const PointerEvent&) override { isPressed_ = interactable; }
  void OnPointerUp(const PointerEvent&) override { isPressed_ = false; }
  void OnPointerClick(const PointerEvent&) override;

  void Update() override;
  void OnDisable() override;
  void Style(Presenter& presenter) override;
  void Draw(Presenter& presenter) override;

 private:
  bool isPressed_ = false;
  float depth_ = 0;
};

/// A button that flips between on and off.
class Toggle : public Button {
 public:
  Signal<bool> onValueChanged;
  bool isOn = false;

  void Awake() override {
    onClick.Connect(this, [this] { onValueChanged.Emit(isOn = !isOn); });
  }
};

}  // namespace engine

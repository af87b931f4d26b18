#pragma once

#include "engine/ui/input.h"
#include "engine/ui/text.h"

namespace engine {

/// One line that the player types. It takes the keyboard when it appears or is pressed.
class TextField : public Component, public PressHandler {
 public:
  /// Shows the text; must be left-aligned, with its pivot in the middle.
  Ref<Text> label;
  /// Shown while the text is empty.
  Ref<Object> placeholder;
  /// A child of the label, anchored to its left edge.
  Ref<Object> caret;
  /// In letters.
  int maxLength = 64;
  Signal<> onSubmit;

  /// The field that has the keyboard.
  static Ref<TextField> Focused();

  const std::string& Value() const { return label->text; }
  void SetValue(std::string text) { label->text = std::move(text); }

  void OnEnable() override { Focus(); }
  void OnPointerDown(const PointerEvent&) override { Focus(); }
  void Update() override;
  void Draw(Presenter& presenter) override;

 private:
  void Focus();
  void Edit();

  float blink_ = 0;
};

}  // namespace engine

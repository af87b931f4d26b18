#pragma once

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "screens/popups/base_box.h"

namespace pelmora {

/// A switch whose knob slides and whose track changes colour. It only shows a state; its box keeps the setting.
class SettingToggleButton : public Component {
 public:
  static constexpr float TOGGLE_MOVE_DURATION = 0.35f;

  Ref<Graphic> buttonBGImage;
  Color onColor, offColor;
  /// The knob.
  Ref<Object> toggleIconRect;
  bool state = false;

  void UpdateToggleButton(bool value);
};

/// Sound, music, vibration and the privacy options: `SettingsBox::Setup()->OnShow()`.
class SettingsBox : public SingleBox<SettingsBox> {
 public:
  /// Each carries a `SettingToggleButton`.
  Ref<Button> soundBtn, musicBtn, vibrationBtn;
  /// Closes the box.
  Ref<Button> homeBtn;
  Ref<Button> btnPrivacy;

  static Ref<SettingsBox> Setup(bool /*isSaveBox*/ = false, Action /*actionOpenBoxSave*/ = {}) {
    return Open(PathPrefabs::SETTINGS_BOX);
  }

  /// Sets the switches from the settings.
  void OnShow();
  void SetOnOffSound();
  void SetOnOffMusic();
  void SetOnOffVibration();
  void OptionPrivacy();
  void CloseScene() { Close(); }

 private:
  void OnAwake() override;

  Ref<SettingToggleButton> musicSettingToggleButton, soundSettingToggleButton, vibrationSettingToggleButton;
};

}  // namespace pelmora

/*
 * Shows the player's settings as switches and stores each change. `OnAwake` only finds the
 * switches and connects the buttons; `OnShow` loads their states and has to run at each opening.
 * After that a click goes through `Flip`, which takes the switch's own `state` as the current
 * setting.
 */
#include "screens/popups/settings_box.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/music_manager.h"
#include "app/use_profile.h"
#include "engine/anim/tween.h"
#include "platform/device.h"
#include "services/ads/brenlo_ump.h"

namespace pelmora {
namespace {

// Both lines negate the old state, so storing must come first: from on, it stores off and then
// shows off. The other way round, `UpdateToggleButton` would already have changed `state`, and the
// old value would be stored again.
void Flip(SettingToggleButton& toggle, void (*store)(bool)) {
  store(!toggle.state);
  toggle.UpdateToggleButton(!toggle.state);
}

}  // namespace

void SettingToggleButton::UpdateToggleButton(bool value) {
  Log::Debug("Update Toggle Button {} to {}", Node().name, value ? "True" : "False");
  // The knob rests half its own width from the centre: one 40 wide sits at 20 when on and at -20
  // when off.
  const float travel = toggleIconRect->Size().x / 2;
  // A quick second click would otherwise leave two tweens pulling the knob and the colour in
  // opposite directions.
  tween::Kill(toggleIconRect);
  tween::Kill(buttonBGImage);
  tween::PositionX(toggleIconRect, value ? travel : -travel, TOGGLE_MOVE_DURATION).Unscaled();
  tween::Tint(buttonBGImage, value ? onColor : offColor, TOGGLE_MOVE_DURATION).Unscaled();
  state = value;
  GameController::Instance()->musicManager->PlayUiSoftToggleSound();
}

void SettingsBox::OnAwake() {
  soundSettingToggleButton = soundBtn->Node().Get<SettingToggleButton>();
  musicSettingToggleButton = musicBtn->Node().Get<SettingToggleButton>();
  vibrationSettingToggleButton = vibrationBtn->Node().Get<SettingToggleButton>();
  soundBtn->onClick.Connect(this, &SettingsBox::SetOnOffSound);
  musicBtn->onClick.Connect(this, &SettingsBox::SetOnOffMusic);
  vibrationBtn->onClick.Connect(this, &SettingsBox::SetOnOffVibration);
  homeBtn->onClick.Connect(this, &SettingsBox::CloseScene);
  btnPrivacy->onClick.Connect(this, &SettingsBox::OptionPrivacy);
}

void SettingsBox::OnShow() {
  const Ref<MusicManager> music = GameController::Instance()->musicManager;
  vibrationSettingToggleButton->UpdateToggleButton(UseProfile::OnVibration());
  // Sound and music are read back from the volumes, where any value but 0 counts as on.
  soundSettingToggleButton->UpdateToggleButton(music->SoundVolume() != 0);
  musicSettingToggleButton->UpdateToggleButton(music->MusicVolume() != 0);
}

void SettingsBox::SetOnOffSound() {
  feedback::Pulse();
  Flip(*soundSettingToggleButton, UseProfile::SetOnSound);
}

void SettingsBox::SetOnOffMusic() {
  feedback::Pulse();
  Flip(*musicSettingToggleButton, UseProfile::SetOnMusic);
}

void SettingsBox::SetOnOffVibration() {
  Flip(*vibrationSettingToggleButton, UseProfile::SetOnVibration);
  // Felt only when it has just been switched on.
  feedback::Pulse(platform::Haptic::Warning);
}

void SettingsBox::OptionPrivacy() {
  const auto tell = [this](const char* text) {
    feedback::Notice(btnPrivacy->Node(), text, feedback::NoticeStyle::Player);
  };
  if (platform::Device::IsReachable()) {
    // `tell` is captured by value, since the form may answer after this method has returned.
    BrenloUMP::ShowPrivacyOptionsForm(Owned(this, [tell] { tell("Error show privacy options!"); }));
  } else {
    tell("NO INTERNET, PLEASE TRY AGAIN!");
  }
}

}  // namespace pelmora

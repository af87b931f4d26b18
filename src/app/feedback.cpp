#include "app/feedback.h"

#include "app/game_controller.h"
#include "app/music_manager.h"
#include "app/use_profile.h"

namespace pelmora {

void PlayHaptic(platform::Haptic haptic) {
  if (UseProfile::OnVibration()) platform::Haptics::Play(haptic);
}

void PlayButtonFeedback() {
  PlayHaptic();
  GameController::Instance()->musicManager->PlayClickSound();
}

}  // namespace pelmora

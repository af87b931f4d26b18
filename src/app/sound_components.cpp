#include "app/sound_components.h"

#include "app/game_controller.h"
#include "app/music_manager.h"
#include "engine/ui/button.h"

namespace pelmora {

void PlayMusic::Start() { GameController::Instance()->musicManager->PlayMusic(musicClip); }

void PlayOnAwake::OnEnable() { GameController::Instance()->musicManager->PlayOneShot(audioClip); }

void PlaySoundOnClick::Awake() {
  // A toggle is a button too, and changes at every click.
  const Ref<Button> button = Node().Get<Button>();
  if (!button || (Node().Get<Toggle>() && !isEnableSoundToggle)) return;
  button->onClick.Connect(this, [this] { GameController::Instance()->musicManager->PlayOneShot(sound); });
}

}  // namespace pelmora

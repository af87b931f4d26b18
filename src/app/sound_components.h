#pragma once

// Components that let a layout play sounds without code.

#include "app/prelude.h"
#include "engine/audio/audio_clip.h"

namespace pelmora {

/// A scene's music: `root->Add<PlayMusic>()->musicClip = AudioClip("HomeSceneBGMusic")`.
class PlayMusic : public Component {
 public:
  AudioClip musicClip;

 private:
  void Start() override;
};

/// Plays an effect each time its object is shown.
class PlayOnAwake : public Component {
 public:
  AudioClip audioClip;

 private:
  void OnEnable() override;
};

/// Plays an effect at each click of its object's button, or each change of its toggle.
class PlaySoundOnClick : public Component {
 public:
  AudioClip sound;
  bool isEnableSoundToggle = true;

 private:
  void Awake() override;
};

}  // namespace pelmora

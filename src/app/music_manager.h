#pragma once

#include <map>
#include <vector>

#include "app/prelude.h"
#include "engine/audio/audio_source.h"

namespace pelmora {

enum class NameMusic { None = 0, Fly = 1, FlyOut = 2, Idle = 3, Beep = 4 };

/// A named effect that rests between two plays.
struct MusicData {
  NameMusic name = NameMusic::None;
  float spaceDelayTime = 0;
  /// Seconds left of the rest.
  float timmer = 0;
  bool isActiving = false;
  AudioClip audioClip;
};

/// All music and sound, one operation for each purpose, on three sources whose volumes follow the player's settings.
/// It lives on the app root, so music goes on across scenes until something replaces it.
class MusicManager : public Component {
 public:
  enum class SourceAudio { Music = 0, Effect = 1, UI = 2 };

  Ref<AudioSource> musicSource;
  Ref<AudioSource> effectSource;
  Ref<AudioSource> soundUISource;

  AudioClip LoadingSceneBGMusic{"LoadingSceneBGMusic"};
  AudioClip HomeSceneBGMusic{"HomeSceneBGMusic"};
  AudioClip GameplayBGMusic{"GameplayBGMusic"};
  AudioClip FunnyGamePlayMusic{"FunnyGamePlayMusic"};
  AudioClip SadGamePlayMusic{"SadGamePlayMusic"};
  AudioClip clickSound{"clickSound"};
  AudioClip clickSound2{"clickSound2"};
  AudioClip clickSound3{"clickSound3"};
  AudioClip uiSoftToggle{"uiSoftToggle"};
  AudioClip coinEffectMove{"coinEffectMove"};
  AudioClip pigBankCoinAppear{"pigBankCoinAppear"};
  AudioClip pieceDone{"pieceDone"};
  AudioClip winMusic{"winMusic"};
  AudioClip CorrectDragMusic{"CorrectDragMusic"};
  AudioClip WrongtDragMusic{"WrongtDragMusic"};
  std::map<NameMusic, MusicData> clips;

  /// Seconds before music that `PlayMusic` starts begins.
  float delayTime = 0.5f;
  float lowPitchRange = 0.95f;
  float highPitchRange = 1.05f;

  /// Sets both volumes from the settings.
  void Init();
  void ApplyMusicSetting();
  void ApplySoundSetting() { SetSoundVolume(SoundVolume()); }
  static float MusicVolume();
  static float SoundVolume();

  // These start at once whatever the setting; the volume decides whether they are heard.
  void PlayLoadingSceneBackgroundMusic() { Play(musicSource, LoadingSceneBGMusic); }
  /// Nothing in the game plays this yet.
  void PlayHomeSceneBackgroundMusic() { Play(musicSource, HomeSceneBGMusic); }
  void PlayGameplaySceneBackgroundMusic() { Play(musicSource, GameplayBGMusic); }
  void PlayFunnyGameplaySceneBackgroundMusic() { Play(musicSource, FunnyGamePlayMusic); }
  void PlaySadGameplaySceneBackgroundMusic() { Play(musicSource, SadGamePlayMusic); }
  /// Does nothing when that clip is the one playing.
  void PlayMusic(const AudioClip& clip);

  void PlayClickSound() { PlaySingle(clickSound, SourceAudio::UI); }
  void PlayClick2Sound() { PlaySingle(clickSound2, SourceAudio::UI); }
  /// Nothing in the game plays this yet.
  void PlayClick3Sound() { PlaySingle(clickSound3, SourceAudio::UI); }
  void PlayUiSoftToggleSound() { PlaySingle(uiSoftToggle, SourceAudio::UI); }
  void PlayCoinEffectMoveSound() { PlaySingle(coinEffectMove, SourceAudio::UI); }
  /// Nothing in the game plays this yet.
  void PlayPigBankCoinAppearSound() { PlaySingle(pigBankCoinAppear, SourceAudio::UI); }
  void PlayCorrectDragSound() { PlaySingle(CorrectDragMusic, SourceAudio::Effect); }
  void PlayWrongDragSound() { PlaySingle(WrongtDragMusic, SourceAudio::Effect); }
  /// Needs both music and sound on.
  void PlayWinSound();
  void PlayPieceDoneSound();

  /// Cuts off what that source was playing.
  void PlaySingle(const AudioClip& clip, SourceAudio source = SourceAudio::Effect);
  /// Plays over what that source is playing. Does nothing on the interface source.
  void PlayOneShot(const AudioClip& clip, SourceAudio source = SourceAudio::Effect);
  /// These three do nothing while the named effect rests.
  /// Nothing in the game calls the three that take a `NameMusic`, nor `RandomizeSfx` and `RandomizeMusic`, yet.
  void PlayOneShot(NameMusic name);
  void PlayOneShot(NameMusic name, const AudioClip& clip);
  void PlayOneShot(NameMusic name, const AudioClip& clip, Ref<AudioSource> source);
  void PlayOneShot(const AudioClip& clip, Ref<AudioSource> source, float volume);
  void RandomizeSfx(const std::vector<AudioClip>& choices);
  void RandomizeMusic(const std::vector<AudioClip>& choices);

  void PauseMusic() { musicSource->Pause(); }
  void UnPauseMusic() { musicSource->UnPause(); }
  /// Nothing in the game calls these four yet.
  void PauseBGMusic() { PauseMusic(); }
  void ResumeBGMusic() { UnPauseMusic(); }
  void StopMusic() { musicSource->Stop(); }
  bool IsMusicPlaying() const { return musicSource->IsPlaying(); }
  void SetMusicVolume(float volume) { musicSource->SetVolume(volume); }
  void SetSoundVolume(float volume) { effectSource->SetVolume(volume); }

 private:
  void Update() override { ClipDelayHandle(); }
  void ClipDelayHandle();
  /// True when the named effect may play now, which starts its rest.
  bool StartRest(NameMusic name);
  bool IsNewMusic(const AudioClip& clip) const { return clip && clip != musicSource->clip; }
  void ChangeMusic(const AudioClip& clip);
  Ref<AudioSource> SourceOf(SourceAudio source) const;
  static void Play(const Ref<AudioSource>& source, const AudioClip& clip, float volumeScale = 1);
};

}  // namespace pelmora

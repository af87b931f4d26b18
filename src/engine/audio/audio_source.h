#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

struct Voice;

/// Plays one clip at a time, and any number of one-shots over it. It plays only while it is running, falls silent when
/// it is disabled, and ignores the time scale.
class AudioSource : public Component {
 public:
  /// What the next `Play` starts, and whether that repeats.
  AudioClip clip;
  bool loop = false;
  bool playOnEnable = false;

  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override { Stop(); }

  /// From 0 to 1. Volume and pitch also change what is already playing.
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);

  /// Starts `clip` from its beginning, at `volumeScale` times the volume, cutting off the clip that was playing.
  void Play(float volumeScale = 1) { Restart(volumeScale, 0); }
  void PlayDelayed(float seconds) { Restart(1, seconds); }
  /// Plays a clip once, over whatever else is playing.
  void PlayOneShot(const AudioClip& shot, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  /// Also true during the delay; false while paused.
  bool IsPlaying() const;

  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  /// The end of a sound is reckoned on the engine's clock, so it is the same with a device and without.
  struct Sound {
    std::shared_ptr<Voice> voice;
    float volumeScale;
    bool isOneShot;
    double endTime;
  };

  void Restart(float volumeScale, float delay);
  void Begin(const AudioClip& played, float volumeScale, float delay, bool isOneShot);

  float volume_ = 1;
  float pitch_ = 1;
  std::vector<Sound> sounds_;
  double pausedAt_ = 0;
};

}  // namespace engine

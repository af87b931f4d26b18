/*
 * Starts, steers and forgets the sounds of one source. Each sound shares its `Voice` with the
 * mixer, which reads the atomics set here, while `endTime` is worked out separately from the
 * clip's length, so `IsPlaying` needs no answer from the mixer.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <limits>

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/core/clock.h"

namespace engine {
namespace {

constexpr float kLowestPitch = 0.1f, kHighestPitch = 3;

}  // namespace

// `sounds_` is left out, so a clone starts silent and cannot stop the original's voices.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      playOnEnable(other.playOnEnable),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  for (const Sound& sound : sounds_) sound.voice->volume = volume_ * sound.volumeScale;
}

void AudioSource::SetPitch(float pitch) {
  const float before = std::exchange(pitch_, std::clamp(pitch, kLowestPitch, kHighestPitch));
  for (Sound& sound : sounds_) {
    sound.voice->pitch = pitch_;
    const double now = sound.voice->isPaused ? pausedAt_ : Clock::RealTime();
    // The time left shrinks as the pitch grows: 4 seconds at pitch 1 become 2 at pitch 2. A loop's
    // infinite end stays infinite. For a paused sound the time left is counted from `pausedAt_`.
    sound.endTime = now + (sound.endTime - now) * before / pitch_;
  }
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) { Begin(shot, volumeScale, 0, true); }

void AudioSource::Restart(float volumeScale, float delay) {
  for (const Sound& sound : sounds_) {
    if (!sound.isOneShot) sound.voice->isStopped = true;
  }
  std::erase_if(sounds_, [](const Sound& sound) { return !sound.isOneShot; });
  Begin(clip, volumeScale, delay, false);
}

void AudioSource::Begin(const AudioClip& played, float volumeScale, float delay, bool isOneShot) {
  if (!played || !IsRunning()) return;
  const double now = Clock::RealTime();
  // Paused sounds stay even when their end has passed, as `UnPause` will move it.
  std::erase_if(sounds_, [now](const Sound& sound) { return !sound.voice->isPaused && sound.endTime <= now; });

  const auto voice = std::make_shared<Voice>();
  voice->loops = loop && !isOneShot;
  voice->delay = delay;
  voice->volume = volume_ * volumeScale;
  voice->pitch = pitch_;
  // A 3-second clip at pitch 1.5 lasts 2 seconds. A missing one has length 0 and ends with its
  // delay.
  const double length = voice->loops ? std::numeric_limits<double>::infinity() : played.Length() / pitch_;
  sounds_.push_back({voice, volumeScale, isOneShot, now + delay + length});
  Audio::Start(played, voice);
}

void AudioSource::Stop() {
  for (const Sound& sound : sounds_) sound.voice->isStopped = true;
  sounds_.clear();
}

void AudioSource::Pause() {
  // So that all paused sounds share one moment.
  UnPause();
  pausedAt_ = Clock::RealTime();
  for (const Sound& sound : sounds_) sound.voice->isPaused = true;
}

void AudioSource::UnPause() {
  for (Sound& sound : sounds_) {
    // An end at 10, paused at 4 and resumed at 9, moves to 15. Sounds begun after the pause were
    // not paused and keep their end.
    if (sound.voice->isPaused.exchange(false)) sound.endTime += Clock::RealTime() - pausedAt_;
  }
}

bool AudioSource::IsPlaying() const {
  return std::ranges::any_of(
      sounds_, [](const Sound& sound) { return !sound.voice->isPaused && sound.endTime > Clock::RealTime(); });
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

}  // namespace engine

/*
 * Plays clips on three audio sources according to the player's music and sound settings.
 * Background music starts whatever the setting and is silenced by a volume of 0, while the
 * `PlaySingle` and `PlayOneShot` calls check the setting before they start a clip. Named effects
 * also rest between plays: `StartRest` starts a timer, `ClipDelayHandle` counts it down from
 * `Update`, and plays of that name are dropped meanwhile.
 */
#include "app/music_manager.h"

#include "app/use_profile.h"
#include "engine/core/random.h"

namespace pelmora {
namespace {

using SourceAudio = MusicManager::SourceAudio;

constexpr float kSettingMusicVolume = 0.7f;
constexpr float kPieceDoneVolume = 0.5f;

// `Effect` and `UI` share the sound setting; only `Music` has its own.
bool IsOn(SourceAudio source) { return source == SourceAudio::Music ? UseProfile::OnMusic() : UseProfile::OnSound(); }

}  // namespace

float MusicManager::MusicVolume() { return UseProfile::OnMusic() ? 1 : 0; }
float MusicManager::SoundVolume() { return UseProfile::OnSound() ? 1 : 0; }

void MusicManager::Init() {
  ApplyMusicSetting();
  ApplySoundSetting();
}

void MusicManager::ApplyMusicSetting() { SetMusicVolume(kSettingMusicVolume * MusicVolume()); }

void MusicManager::Play(const Ref<AudioSource>& source, const AudioClip& clip, float volumeScale) {
  source->clip = clip;
  source->Play(volumeScale);
}

Ref<AudioSource> MusicManager::SourceOf(SourceAudio source) const {
  if (source == SourceAudio::Music) return musicSource;
  return source == SourceAudio::Effect ? effectSource : soundUISource;
}

void MusicManager::PlayMusic(const AudioClip& clip) {
  // Returning early keeps the same track running without a restart when the next scene asks for it
  // again.
  if (!IsNewMusic(clip)) return;
  SetMusicVolume(MusicVolume());
  ApplySoundSetting();
  ChangeMusic(clip);
}

void MusicManager::ChangeMusic(const AudioClip& clip) {
  musicSource->clip = clip;
  musicSource->PlayDelayed(delayTime);
}

void MusicManager::PlayWinSound() {
  // The sound setting is checked inside `PlaySingle`, so only the music setting is tested here.
  if (UseProfile::OnMusic()) PlaySingle(winMusic, SourceAudio::Effect);
}

void MusicManager::PlayPieceDoneSound() {
  if (UseProfile::OnSound()) Play(soundUISource, pieceDone, kPieceDoneVolume);
}

void MusicManager::PlaySingle(const AudioClip& clip, SourceAudio source) {
  if (clip && IsOn(source)) Play(SourceOf(source), clip);
}

void MusicManager::PlayOneShot(const AudioClip& clip, SourceAudio source) {
  if (clip && source != SourceAudio::UI && IsOn(source)) SourceOf(source)->PlayOneShot(clip);
}

bool MusicManager::StartRest(NameMusic name) {
  const auto found = clips.find(name);
  // A name without an entry in `clips` is refused, so callers may index `clips[name]` after a true
  // result without inserting an empty entry.
  if (!UseProfile::OnSound() || found == clips.end() || found->second.timmer > 0) return false;
  found->second.timmer = found->second.spaceDelayTime;
  found->second.isActiving = true;
  return true;
}

void MusicManager::ClipDelayHandle() {
  for (auto& [name, effect] : clips) {
    if (!effect.isActiving) continue;
    effect.timmer -= Clock::DeltaTime();
    // With a rest of 0.5 s and frames of 0.2 s the timer goes 0.3, 0.1, -0.1, and the third frame
    // resets it to 0.
    if (effect.timmer >= 0) continue;
    effect.isActiving = false;
    effect.timmer = 0;
  }
}

void MusicManager::PlayOneShot(NameMusic name) {
  if (StartRest(name)) Play(effectSource, clips[name].audioClip);
}

void MusicManager::PlayOneShot(NameMusic name, const AudioClip& clip) {
  if (StartRest(name)) Play(effectSource, clip);
}

void MusicManager::PlayOneShot(NameMusic name, const AudioClip& clip, Ref<AudioSource> source) {
  if (StartRest(name)) PlayOneShot(clip, source, 1);
}

void MusicManager::PlayOneShot(const AudioClip& clip, Ref<AudioSource> source, float volume) {
  if (!UseProfile::OnSound()) return;
  source->SetVolume(volume);
  Play(source, clip);
}

void MusicManager::RandomizeSfx(const std::vector<AudioClip>& choices) {
  if (choices.empty()) return;
  effectSource->SetPitch(Random::Range(lowPitchRange, highPitchRange));
  Play(effectSource, Random::Pick(choices));
}

void MusicManager::RandomizeMusic(const std::vector<AudioClip>& choices) {
  if (choices.empty()) return;
  const AudioClip& clip = Random::Pick(choices);
  // When the pick is the clip already set, the music simply goes on.
  if (IsNewMusic(clip)) ChangeMusic(clip);
}

}  // namespace pelmora

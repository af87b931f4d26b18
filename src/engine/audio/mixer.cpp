/*
 * Mixes the playing voices into one buffer for the audio thread. `Add` queues a voice under the
 * lock that `Render` holds for a whole buffer. `Mix` then moves each voice through its clip and
 * reports when it is over, so that `Render` can drop it.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kRampSeconds = 0.01f;
constexpr float kFullScale = 32768;

}  // namespace

void Mixer::Add(std::shared_ptr<Voice> voice) {
  // Begins at the goal and not at 0, so the attack of a sound is not softened by a ramp.
  const float gain = isMuted_ ? 0 : voice->volume.load();
  const std::scoped_lock lock(mutex_);
  playing_.push_back({.voice = std::move(voice), .gain = gain});
}

void Mixer::Render(std::span<float> out) {
  std::ranges::fill(out, 0.f);
  const std::scoped_lock lock(mutex_);
  for (Playing& playing : playing_) {
    if (!Mix(playing, out)) playing.voice = nullptr;
  }
  std::erase_if(playing_, [](const Playing& playing) { return !playing.voice; });
  for (float& sample : out) sample = std::clamp(sample, -1.f, 1.f);
}

bool Mixer::Mix(Playing& playing, std::span<float> out) const {
  Voice& voice = *playing.voice;
  const Samples& samples = *voice.samples;
  const bool isStopped = voice.isStopped, isHeld = isStopped || voice.isPaused;
  const float goal = isHeld || isMuted_ ? 0 : voice.volume.load();
  const float ramp = 1 / (kRampSeconds * static_cast<float>(rate_));
  // In clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device steps by 0.5.
  const double step = std::max(voice.pitch.load(), 0.f) * static_cast<double>(samples.rate) / rate_;
  const std::size_t ready = samples.framesReady;

  for (std::size_t i = 0; i + kChannels <= out.size(); i += kChannels) {
    // The gain moves before the delay is checked, so a voice stopped during its delay still fades
    // to 0 and ends. At 44100 Hz a full fade takes 441 frames.
    playing.gain = playing.gain < goal ? std::min(playing.gain + ramp, goal) : std::max(playing.gain - ramp, goal);
    // A held voice freezes here, position and delay both, so a paused one resumes where it fell
    // silent.
    if (isHeld && playing.gain == 0) break;
    if (voice.delay > 0) {
      voice.delay -= 1.0 / rate_;
      continue;
    }
    const auto frame = static_cast<std::size_t>(playing.position);
    const std::size_t next = frame + 1 < samples.frames ? frame + 1 : voice.loops ? 0 : frame;
    // Not decoded yet: the rest of the buffer gets nothing from this voice, and its position
    // waits.
    if (std::max(frame, next) >= ready) break;

    const auto between = static_cast<float>(playing.position - static_cast<double>(frame));
    const std::int16_t* const here = samples.Frame(frame);
    const std::int16_t* const ahead = samples.Frame(next);
    for (int channel = 0; channel < kChannels; ++channel) {
      const int source = std::min(channel, samples.channels - 1);
      const float from = here[source];
      const float to = ahead[source];
      out[i + channel] += (from + (to - from) * between) * playing.gain / kFullScale;
    }
    playing.position += step;
    if (const auto end = static_cast<double>(samples.frames); playing.position >= end) {
      if (!voice.loops) return false;
      playing.position = std::fmod(playing.position, end);
    }
  }
  return !isStopped || playing.gain > 0;
}

}  // namespace engine

#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/samples.h"

namespace engine {

/// One playing of a clip. The atomics steer it from any thread; the rest is set before it is given to the mixer.
struct Voice {
  std::shared_ptr<const Samples> samples;
  bool loops = false;
  /// Seconds of silence first.
  double delay = 0;

  std::atomic<float> volume = 1;
  std::atomic<float> pitch = 1;
  std::atomic<bool> isPaused = false;
  std::atomic<bool> isStopped = false;
};

/// Sums voices into stereo. Every change of loudness is a short ramp, so that cutting a sound off does not click.
class Mixer {
 public:
  static constexpr int kChannels = 2;

  explicit Mixer(int rate) : rate_(rate) {}

  void Add(std::shared_ptr<Voice> voice);
  /// Muted voices play on, unheard.
  void SetMuted(bool isMuted) { isMuted_ = isMuted; }
  /// Fills `out` with the next interleaved frames.
  void Render(std::span<float> out);

 private:
  struct Playing {
    std::shared_ptr<Voice> voice;
    /// In the clip's frames.
    double position = 0;
    float gain = 0;
  };

  /// False once the voice has ended.
  bool Mix(Playing& playing, std::span<float> out) const;

  int rate_;
  std::atomic<bool> isMuted_ = false;
  std::mutex mutex_;
  std::vector<Playing> playing_;
};

}  // namespace engine

/*
 * Holds the arithmetic on interleaved stereo samples: mixing layers, folding a loop, trimming a
 * tail and setting the loudness. Lengths are kept to whole pairs of samples, since an odd one
 * would swap left and right.
 */
#include "content/steps/sounds/wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace content {
namespace {

constexpr double kPeakCeiling = -1.5;
/// In decibels from the peak.
constexpr double kInaudible = -54;
constexpr double kTailFade = 0.02;

double Gain(double decibels) { return std::pow(10, decibels / 20); }
// Rounds to whole frames before counting channels, so the result is even: 0.02 seconds are 882
// frames, or 1764 samples.
size_t SamplesIn(double seconds) { return static_cast<size_t>(std::lround(seconds * Wave::kRate)) * Wave::kChannels; }

float PeakOf(const std::vector<float>& samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

}  // namespace

Wave Wave::FromRaw(std::string_view raw) {
  Wave wave{std::vector<float>(raw.size() / sizeof(float))};
  if (!wave.samples.empty()) std::memcpy(wave.samples.data(), raw.data(), wave.samples.size() * sizeof(float));
  return wave;
}

std::string_view Wave::Raw() const {
  return {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)};
}

void Wave::Add(const Wave& other) {
  samples.resize(std::max(samples.size(), other.samples.size()));
  for (size_t i = 0; i < other.samples.size(); ++i) samples[i] += other.samples[i];
}

void Wave::FoldIntoLoop(double seconds) {
  const size_t length = SamplesIn(seconds);
  // With a length of 1000, sample 1003 is added to sample 3. A wave shorter than the loop is
  // filled up with silence instead.
  for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
  samples.resize(length);
}

void Wave::TrimTail() {
  const double floor = PeakOf(samples) * Gain(kInaudible);
  size_t end = samples.size();
  while (end > 0 && std::abs(samples[end - 1]) <= floor) --end;
  // An odd end grows by one sample to complete its frame: 5 becomes 6.
  samples.resize(end + end % kChannels);
  const size_t fade = std::min(SamplesIn(kTailFade), samples.size());
  for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

void Wave::Level(double decibels, double window) {
  const size_t span = SamplesIn(window);
  double energy = 0, loudest = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    energy += samples[i] * samples[i];
    // Keeps `energy` the sum over the last `span` samples. A sound shorter than the window is
    // still divided by the full span below, as if silence followed it.
    if (i >= span) energy -= samples[i - span] * samples[i - span];
    loudest = std::max(loudest, energy);
  }
  if (loudest == 0) throw std::runtime_error("it is silent");
  const double wanted = Gain(decibels) / std::sqrt(loudest / static_cast<double>(span));
  // The smaller gain wins, so a sound with sharp peaks may end up quieter than asked.
  const auto gain = static_cast<float>(std::min(wanted, Gain(kPeakCeiling) / PeakOf(samples)));
  for (float& sample : samples) sample *= gain;
}

}  // namespace content

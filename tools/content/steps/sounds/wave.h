#pragma once

#include <string_view>
#include <vector>

namespace content {

/// Stereo sound as floats, where 1 is full scale and more is allowed until it is encoded.
struct Wave {
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  /// Interleaved.
  std::vector<float> samples;

  static Wave FromRaw(std::string_view raw);
  std::string_view Raw() const;

  /// Mixes `other` in, growing to hold it.
  void Add(const Wave& other);
  /// Cuts to `seconds` and lays what rang on beyond that over the start, as it would sound the second time round.
  void FoldIntoLoop(double seconds);
  /// Drops the inaudible end and fades out what is left of it.
  void TrimTail();
  /// Scales so that the loudest stretch of `window` seconds has the given mean power, or as near as it can be without
  /// a peak that encoding could push past full scale. Throws `std::runtime_error` for silence.
  void Level(double decibels, double window);
};

}  // namespace content

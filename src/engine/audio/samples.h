#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sample_stream.h"

namespace engine {

/// A clip's sound. A job fills a short one from the start while the mixer may already be playing it; a long one is
/// streamed.
struct Samples {
  int rate = 0;
  int channels = 0;
  std::size_t frames = 0;
  /// Interleaved. Only the first `framesReady` frames may be read.
  std::vector<std::int16_t> data;
  std::atomic<std::size_t> framesReady = 0;
  /// Takes the place of `data` in a long clip.
  std::unique_ptr<SampleStream> stream;

  /// The frame's sample for each channel.
  const std::int16_t* Frame(std::size_t frame) const { return stream ? stream->Frame(frame) : &data[frame * channels]; }

  /// The named clip: a short one is shared with all that play it, a long one is for one voice. Null when it is missing
  /// or damaged. Main thread only.
  static std::shared_ptr<const Samples> Load(const std::string& name);
};

}  // namespace engine

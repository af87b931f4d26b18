#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A clip's sound, which a job fills from the start while the mixer may already be playing it.
struct Samples {
  int rate = 0;
  int channels = 0;
  std::size_t frames = 0;
  /// Interleaved. Only the first `framesReady` frames may be read.
  std::vector<std::int16_t> data;
  std::atomic<std::size_t> framesReady = 0;

  /// The named clip, shared with all that play it. Null when it is missing or damaged. Main thread only.
  static std::shared_ptr<const Samples> Load(const std::string& name);
};

}  // namespace engine

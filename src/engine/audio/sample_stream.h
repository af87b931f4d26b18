#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/audio/ogg_file.h"

namespace engine {

/// One playing of a long clip, decoded a small block at a time as the mixer reaches it: whole, music would take ten
/// megabytes a minute. For one thread at a time.
class SampleStream {
 public:
  SampleStream(const std::string& name, int channels);

  /// The frame's sample for each channel, good until a third block is asked for. Cheapest when frames come in order.
  const std::int16_t* Frame(std::size_t frame);

 private:
  struct Block {
    std::optional<std::size_t> number;
    std::vector<std::int16_t> samples;
  };

  OggFile file_;
  int channels_;
  std::size_t nextBlock_ = 0;
  /// The last used comes first. There are two as the mixer blends neighbours, also across a loop's join.
  std::array<Block, 2> blocks_;
};

}  // namespace engine

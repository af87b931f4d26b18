/*
 * Serves single frames of a long clip from two decoded blocks, refilling the older one when
 * neither holds the frame.
 */
#include "engine/audio/sample_stream.h"

namespace engine {
namespace {

constexpr std::size_t kBlockFrames = 1024;

}  // namespace

SampleStream::SampleStream(const std::string& name, int channels) : file_(name), channels_(channels) {
  for (Block& block : blocks_) block.samples.resize(kBlockFrames * channels);
}

const std::int16_t* SampleStream::Frame(std::size_t frame) {
  const std::size_t number = frame / kBlockFrames;
  auto& [block, other] = blocks_;
  // Swapping puts the older block in front, either as the hit or as the one to overwrite.
  if (block.number != number) std::swap(block, other);
  if (block.number != number) {
    // Blocks read in order need no seek.
    if (number != nextBlock_) file_.Seek(number * kBlockFrames);
    file_.Read(block.samples);
    block.number = number;
    nextBlock_ = number + 1;
  }
  return &block.samples[frame % kBlockFrames * channels_];
}

}  // namespace engine

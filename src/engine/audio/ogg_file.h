#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/bytes.h"

struct OggVorbis_File;

namespace engine {

/// A packaged clip open for decoding. It holds the encoded bytes, so that reading never waits for the disk.
class OggFile {
 public:
  explicit OggFile(const std::string& name);
  ~OggFile();

  /// 0 for a missing or damaged file, which has no rate or channels to ask for.
  std::size_t Frames() const;
  int Rate() const;
  int Channels() const;

  /// Decodes the next interleaved samples. Whatever cannot be read is silence.
  void Read(std::span<std::int16_t> samples);
  void Seek(std::size_t frame);

 private:
  Bytes encoded_;
  std::unique_ptr<OggVorbis_File> file_;
};

}  // namespace engine

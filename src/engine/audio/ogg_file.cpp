/*
 * Decodes Ogg Vorbis from memory through vorbisfile. A null `file_` marks a failed open: `Frames`
 * is then 0, `Read` gives silence and `Seek` does nothing, while `Rate` and `Channels` need an
 * open file.
 */
#include "engine/audio/ogg_file.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>

#include "engine/io/files.h"

namespace engine {

OggFile::OggFile(const std::string& name)
    : encoded_(TryReadFile(Paths::Packaged() / "audio" / (name + ".ogg")).value_or(Bytes())) {
  // The stream reads `encoded_` in place, so those bytes must stay put until the destructor.
  std::FILE* const stream = fmemopen(encoded_.data(), encoded_.size(), "rb");
  if (!stream) return;
  file_ = std::make_unique<OggVorbis_File>();
  if (ov_open(stream, file_.get(), nullptr, 0) != 0) {
    // vorbisfile owns the stream only after a successful open; then `ov_clear` closes it.
    std::fclose(stream);
    file_.reset();
  }
}

OggFile::~OggFile() {
  if (file_) ov_clear(file_.get());
}

std::size_t OggFile::Frames() const { return file_ ? std::max<ogg_int64_t>(ov_pcm_total(file_.get(), -1), 0) : 0; }
int OggFile::Rate() const { return static_cast<int>(ov_info(file_.get(), -1)->rate); }
int OggFile::Channels() const { return ov_info(file_.get(), -1)->channels; }

void OggFile::Read(std::span<std::int16_t> samples) {
  constexpr int kSampleSize = sizeof(std::int16_t), kSigned = 1;
  while (file_ && !samples.empty()) {
    // One call may return far less than asked, hence the loop. The size is in bytes, so 2048 means
    // 1024 samples.
    const long size =
        ov_read(file_.get(), reinterpret_cast<char*>(samples.data()), static_cast<int>(samples.size_bytes()),
                std::endian::native == std::endian::big, kSampleSize, kSigned, nullptr);
    if (size <= 0) break;
    samples = samples.subspan(size / kSampleSize);
  }
  std::ranges::fill(samples, 0);
}

void OggFile::Seek(std::size_t frame) {
  if (file_) ov_pcm_seek(file_.get(), static_cast<ogg_int64_t>(frame));
}

}  // namespace engine

#include "engine/audio/audio_clip.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <map>

#include "engine/audio/samples.h"
#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {
namespace {

/// Effects stay decoded; music, at ten megabytes a minute, only while it plays.
constexpr float kLongestKeptSeconds = 8;

class OggFile {
 public:
  explicit OggFile(const std::string& name) {
    const std::filesystem::path path = Paths::Packaged() / "audio" / (name + ".ogg");
    isOpen_ = ov_fopen(path.c_str(), &file_) == 0;
  }
  ~OggFile() {
    if (isOpen_) ov_clear(&file_);
  }
  OggFile(const OggFile&) = delete;

  std::size_t Frames() { return isOpen_ ? std::max<ogg_int64_t>(ov_pcm_total(&file_, -1), 0) : 0; }
  const vorbis_info& Info() { return *ov_info(&file_, -1); }

  /// Whatever cannot be read stays silent.
  void Decode(Samples& samples) {
    constexpr std::size_t kChunkSize = 4096;
    constexpr int kSampleSize = sizeof(std::int16_t), kSigned = 1;
    samples.data.resize(samples.frames * samples.channels);
    char* const start = reinterpret_cast<char*>(samples.data.data());
    const std::size_t size = samples.data.size() * kSampleSize;
    for (std::size_t done = 0; done < size;) {
      const long count = ov_read(&file_, start + done, static_cast<int>(std::min(size - done, kChunkSize)),
                                 std::endian::native == std::endian::big, kSampleSize, kSigned, nullptr);
      if (count <= 0) break;
      done += count;
      samples.framesReady = done / kSampleSize / samples.channels;
    }
    samples.framesReady = samples.frames;
  }

 private:
  OggVorbis_File file_{};
  bool isOpen_;
};

struct KnownClip {
  int rate = 0;
  int channels = 0;
  std::size_t frames = 0;
  std::weak_ptr<const Samples> decoded;
  std::shared_ptr<const Samples> kept;

  float Length() const { return frames == 0 ? 0 : static_cast<float>(frames) / static_cast<float>(rate); }
};

KnownClip& Find(const std::string& name) {
  static std::map<std::string, KnownClip> clips;
  const auto [entry, isNew] = clips.try_emplace(name);
  if (!isNew) return entry->second;
  OggFile file(name);
  if (file.Frames() > 0) {
    entry->second = {static_cast<int>(file.Info().rate), file.Info().channels, file.Frames()};
  } else {
    Log::Warning("The sound \"{}\" is missing or damaged", name);
  }
  return entry->second;
}

}  // namespace

float AudioClip::Length() const { return name_.empty() ? 0 : Find(name_).Length(); }

std::shared_ptr<const Samples> Samples::Load(const std::string& name) {
  KnownClip& clip = Find(name);
  if (clip.frames == 0) return nullptr;
  if (auto decoded = clip.decoded.lock()) return decoded;

  const auto samples = std::make_shared<Samples>();
  samples->rate = clip.rate;
  samples->channels = clip.channels;
  samples->frames = clip.frames;
  Jobs::Run([name, samples] { OggFile(name).Decode(*samples); });
  clip.decoded = samples;
  if (clip.Length() <= kLongestKeptSeconds) clip.kept = samples;
  return samples;
}

}  // namespace engine

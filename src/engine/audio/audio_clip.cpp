/*
 * Looks up clips by name and turns them into samples for the mixer. `Find` opens a file once to
 * remember its rate, channels and length, and `Load` then picks between a job that decodes the
 * whole clip and a stream that decodes as it plays.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <map>

#include "engine/audio/ogg_file.h"
#include "engine/audio/samples.h"
#include "engine/core/jobs.h"
#include "engine/core/log.h"

namespace engine {
namespace {

/// Effects stay decoded; music is streamed.
constexpr float kLongestKeptSeconds = 8;

void Decode(const std::string& name, Samples& samples) {
  constexpr std::size_t kChunkFrames = 1024;
  OggFile file(name);
  // Sized once, before any frame is published, so the buffer does not move under the mixer.
  samples.data.resize(samples.frames * samples.channels);
  for (std::size_t done = 0; done < samples.frames;) {
    const std::size_t count = std::min(samples.frames - done, kChunkFrames);
    file.Read(std::span(samples.data).subspan(done * samples.channels, count * samples.channels));
    done += count;
    // Raised after the chunk is written, so a reader that sees the count also sees its samples.
    samples.framesReady = done;
  }
}

struct KnownClip {
  int rate = 0;
  int channels = 0;
  std::size_t frames = 0;
  std::shared_ptr<const Samples> kept;

  float Length() const { return frames == 0 ? 0 : static_cast<float>(frames) / static_cast<float>(rate); }
};

KnownClip& Find(const std::string& name) {
  static std::map<std::string, KnownClip> clips;
  const auto [entry, isNew] = clips.try_emplace(name);
  // A failed clip stays in the map with 0 frames, which is why it warns once and is not opened
  // again.
  if (!isNew) return entry->second;
  OggFile file(name);
  if (file.Frames() > 0) {
    entry->second = {file.Rate(), file.Channels(), file.Frames()};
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
  if (clip.kept) return clip.kept;

  const auto samples = std::make_shared<Samples>();
  samples->rate = clip.rate;
  samples->channels = clip.channels;
  samples->frames = clip.frames;
  if (clip.Length() > kLongestKeptSeconds) {
    samples->stream = std::make_unique<SampleStream>(name, clip.channels);
    samples->framesReady = clip.frames;
  } else {
    Jobs::Run([name, samples] { Decode(name, *samples); });
    // Kept while the job may still be decoding, so a second play shares the same buffer instead of
    // starting another job.
    clip.kept = samples;
  }
  return samples;
}

}  // namespace engine

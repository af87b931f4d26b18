#pragma once

#include <string>
#include <utility>

namespace engine {

/// A sound by name: `AudioClip("clickSound")` is `audio/clickSound.ogg` in the packaged folder. It is decoded off the
/// main thread when played. A missing or damaged one is silent, with one warning.
class AudioClip {
 public:
  /// No clip.
  AudioClip() = default;
  explicit AudioClip(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  /// In seconds; 0 for a missing clip.
  float Length() const;

  explicit operator bool() const { return !name_.empty(); }
  bool operator==(const AudioClip&) const = default;

 private:
  std::string name_;
};

}  // namespace engine

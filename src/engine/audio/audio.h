#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class Mixer;
struct Voice;

/// The sound device. Whoever wants the game heard makes one. Without it, or where the machine has no device, the
/// game is silent and its audio sources behave just the same. Main thread only.
class Audio {
 public:
  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  enum class MuteReason { LostFocus, FullScreenAd };
  /// All sound is off while any reason holds.
  static void SetMuted(MuteReason reason, bool isMuted);
  static bool IsMuted();

  struct Sound {
    std::string clip;
    float volume = 1;
  };
  /// The latest sounds that were started, oldest first: what a test or a tool has in place of ears.
  static const std::vector<Sound>& History();
  static void ClearHistory();

 private:
  friend class AudioSource;
  static void Start(const AudioClip& clip, const std::shared_ptr<Voice>& voice);

  std::unique_ptr<Mixer> mixer_;
  std::uint32_t device_ = 0;
};

}  // namespace engine

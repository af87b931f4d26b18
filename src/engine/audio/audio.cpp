/*
 * Opens the sound device and passes started voices to the mixer, whose output SDL pulls through
 * `Fill` on its own audio thread. Mute reasons and history are kept at file level, so they work
 * with or without a device. `liveMixer` is set only once a device is open, and the static calls
 * use it to tell whether there is anything to play on.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr Uint16 kBufferFrames = 1024;
constexpr std::size_t kHistoryLength = 64;

Mixer* liveMixer = nullptr;
std::set<Audio::MuteReason> muteReasons;
std::vector<Audio::Sound> history;

void Fill(void* mixer, Uint8* buffer, int size) {
  // SDL counts bytes: 1024 stereo frames are 8192 bytes, or 2048 floats.
  static_cast<Mixer*>(mixer)->Render({reinterpret_cast<float*>(buffer), size / sizeof(float)});
}

void SayNothing(const char*, int, const char*, int, const char*, ...) {}

/// Linux's sound library, which SDL loads, prints a screenful of its own complaints when there is no sound device;
/// the warning below says what matters. Its handler is set before SDL loads it, and it is never unloaded.
void QuietenAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
  if (const auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(SayNothing);
}

}  // namespace

Audio::Audio() : mixer_(std::make_unique<Mixer>(kRate)) {
  const SDL_AudioSpec format{.freq = kRate,
                             .format = AUDIO_F32SYS,
                             .channels = Mixer::kChannels,
                             .samples = kBufferFrames,
                             .callback = Fill,
                             .userdata = mixer_.get()};
  QuietenAlsa();
  // No format change is allowed here, so SDL converts for the hardware and `Fill` can rely on
  // float stereo at `kRate`.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
  if (device_ == 0) {
    Log::Warning("No sound device, so the game is silent: {}", SDL_GetError());
    return;
  }
  liveMixer = mixer_.get();
  liveMixer->SetMuted(IsMuted());
  // A device opens paused, so the mute state is in place before the first callback.
  SDL_PauseAudioDevice(device_, 0);
}

Audio::~Audio() {
  liveMixer = nullptr;
  // Closing ends the callbacks, so it must come before `mixer_`, which they use, is destroyed
  // after this body.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::SetMuted(MuteReason reason, bool isMuted) {
  if (isMuted) {
    muteReasons.insert(reason);
  } else {
    muteReasons.erase(reason);
  }
  if (liveMixer) liveMixer->SetMuted(IsMuted());
}

bool Audio::IsMuted() { return !muteReasons.empty(); }
const std::vector<Audio::Sound>& Audio::History() { return history; }
void Audio::ClearHistory() { history.clear(); }

void Audio::Start(const AudioClip& clip, const std::shared_ptr<Voice>& voice) {
  if (history.size() == kHistoryLength) history.erase(history.begin());
  history.push_back({clip.Name(), voice->volume});
  if (liveMixer) voice->samples = Samples::Load(clip.Name());
  // Samples are loaded only when there is a live mixer, so this check covers both.
  if (voice->samples) liveMixer->Add(voice);
}

}  // namespace engine

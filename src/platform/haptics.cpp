/*
 * Plays a fixed rumble for each kind of haptic on the first motor SDL finds. Until Init has opened
 * one, Play only keeps its count and the last haptic.
 */
#include "platform/haptics.h"

#include <SDL.h>

#include "platform/device.h"

namespace platform {
namespace {

struct Pulse {
  float strength;
  Uint32 milliseconds;
};

/// In the order of `Haptic`.
constexpr Pulse kPulses[] = {{0.6f, 40}, {0.9f, 90}, {0.3f, 20}};

SDL_Haptic* motor = nullptr;
bool enabled = true;
int playedCount = 0;
std::optional<Haptic> lastPlayed;

}  // namespace

void Haptics::Init() {
  // The order matters: an open motor ends a repeated call at once, and SDL can count the devices
  // only after its haptic subsystem has started.
  if (motor || Device::IsHeadless() || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return;
  motor = SDL_HapticOpen(0);
  if (motor) SDL_HapticRumbleInit(motor);
}

void Haptics::SetEnabled(bool isEnabled) { enabled = isEnabled; }
bool Haptics::IsEnabled() { return enabled; }

void Haptics::Play(Haptic haptic) {
  if (!enabled) return;
  ++playedCount;
  lastPlayed = haptic;
  const Pulse& pulse = kPulses[static_cast<int>(haptic)];
  if (motor) SDL_HapticRumblePlay(motor, pulse.strength, pulse.milliseconds);
}

int Haptics::PlayedCount() { return playedCount; }
std::optional<Haptic> Haptics::LastPlayed() { return lastPlayed; }

}  // namespace platform

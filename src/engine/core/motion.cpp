#include "engine/core/motion.h"

#include <limits>

#include "engine/core/clock.h"

namespace engine {
namespace {

/// Lively motion often pauses and goes on, as a finger does, or glides on once it is let go, as a tray does; a second
/// and a half of calm says that it is over.
constexpr std::int64_t kCalmFrames = 90;

/// Long before any frame.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min() / 2;

}  // namespace

std::int64_t Motion::lastLively_ = kNever, Motion::lastAmbient_ = kNever;

void Motion::Lively() { lastLively_ = Clock::FrameCount(); }

void Motion::Ambient() { lastAmbient_ = Clock::FrameCount(); }

bool Motion::IsOnlyAmbient() {
  const std::int64_t now = Clock::FrameCount();
  // A new world counts its frames from the start again.
  if (lastLively_ > now || lastAmbient_ > now) lastLively_ = lastAmbient_ = kNever;
  return now - lastLively_ > kCalmFrames && now - lastAmbient_ <= 1;
}

}  // namespace engine

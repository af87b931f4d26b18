#include "engine/core/motion.h"

#include <limits>

#include "engine/core/clock.h"

namespace engine {
namespace {

/// A finger often pauses and goes on, and what it moved may glide on once it is let go, as a tray does; a second and a
/// half of calm says that it is over. Motion that ends by itself is over at its last frame.
constexpr std::int64_t kCalmFrames = 90;

/// Behind a popup's sheet, ambient motion takes a step at most this often: 10 times a second. That is every other step
/// of small loops, drawn 15 times a second, and every step of wide ones, such as rain, which are drawn at 10 already.
constexpr std::int64_t kLeastDimmedFrames = 6;

/// Long before any frame.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min() / 2;

}  // namespace

std::int64_t Motion::lastLively_ = kNever, Motion::lastTouched_ = kNever, Motion::lastAmbient_ = kNever,
             Motion::nextAmbientStep_ = kNever, Motion::ambientStepSetAt_ = kNever, Motion::lastDimmedStep_ = kNever;

void Motion::Lively() { lastLively_ = Clock::FrameCount(); }

void Motion::Touched() { lastTouched_ = Clock::FrameCount(); }

void Motion::Ambient() { lastAmbient_ = Clock::FrameCount(); }

std::int64_t Motion::Now() {
  const std::int64_t now = Clock::FrameCount();
  // A new world counts its frames from the start again.
  if (lastLively_ > now || lastTouched_ > now || lastAmbient_ > now || ambientStepSetAt_ > now ||
      lastDimmedStep_ > now) {
    lastLively_ = lastTouched_ = lastAmbient_ = nextAmbientStep_ = ambientStepSetAt_ = lastDimmedStep_ = kNever;
  }
  return now;
}

bool Motion::IsOnlyAmbient() {
  const std::int64_t now = Now();
  return now - lastTouched_ > kCalmFrames && lastLively_ < now && now - lastAmbient_ <= 1;
}

bool Motion::IsAmbientStep() { return Now() >= nextAmbientStep_; }

bool Motion::IsDimmedStep() { return IsAmbientStep() && Now() - lastDimmedStep_ >= kLeastDimmedFrames; }

void Motion::StepAmbientIn(int frames) {
  if (IsDimmedStep()) lastDimmedStep_ = Clock::FrameCount();
  ambientStepSetAt_ = Clock::FrameCount();
  nextAmbientStep_ = ambientStepSetAt_ + frames;
}

}  // namespace engine

#include "engine/core/motion.h"

#include <limits>

#include "engine/core/clock.h"

namespace engine {
namespace {

/// A finger often pauses and goes on, and what it moved may glide on once it is let go, as a tray does; a second and a
/// half of calm says that it is over. Motion that ends by itself is over at its last frame.
constexpr std::int64_t kCalmFrames = 90;

/// Behind a popup's sheet, ambient motion takes one step of this many.
constexpr std::int64_t kDimmedEvery = 2;

/// Long before any frame.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min() / 2;

}  // namespace

std::int64_t Motion::lastLively_ = kNever, Motion::lastTouched_ = kNever, Motion::lastAmbient_ = kNever,
             Motion::nextAmbientStep_ = kNever, Motion::ambientStepSetAt_ = kNever, Motion::ambientSteps_ = 0;

void Motion::Lively() { lastLively_ = Clock::FrameCount(); }

void Motion::Touched() { lastTouched_ = Clock::FrameCount(); }

void Motion::Ambient() { lastAmbient_ = Clock::FrameCount(); }

std::int64_t Motion::Now() {
  const std::int64_t now = Clock::FrameCount();
  // A new world counts its frames from the start again.
  if (lastLively_ > now || lastTouched_ > now || lastAmbient_ > now || ambientStepSetAt_ > now) {
    lastLively_ = lastTouched_ = lastAmbient_ = nextAmbientStep_ = ambientStepSetAt_ = kNever;
    ambientSteps_ = 0;
  }
  return now;
}

bool Motion::IsOnlyAmbient() {
  const std::int64_t now = Now();
  return now - lastTouched_ > kCalmFrames && lastLively_ < now && now - lastAmbient_ <= 1;
}

bool Motion::IsAmbientStep() { return Now() >= nextAmbientStep_; }

bool Motion::IsDimmedStep() { return IsAmbientStep() && ambientSteps_ % kDimmedEvery == 0; }

void Motion::StepAmbientIn(int frames) {
  ++ambientSteps_;
  ambientStepSetAt_ = Clock::FrameCount();
  nextAmbientStep_ = ambientStepSetAt_ + frames;
}

}  // namespace engine

/*
 * Computes each pacing curve from the share of time gone, `t`, and the share left, `rest`; an
 * "out" curve is its "in" curve mirrored through `rest`.
 */
#include "engine/anim/ease.h"

#include "engine/core/math.h"

namespace engine {
namespace {

/// Overshoots by a tenth.
constexpr float kBack = 1.70158f;
// As a share of the whole time.
constexpr float kElasticPeriod = 0.3f;

}  // namespace

float Evaluate(Ease ease, float t) {
  // The elastic formula would end near 1.0005, so the ends are answered here.
  if (t <= 0 || t >= 1) return Clamp01(t);
  const float rest = 1 - t;
  switch (ease) {
    case Ease::Linear: break;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - rest * rest;
    // The halves meet at 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * rest * rest;
    case Ease::OutCubic: return 1 - rest * rest * rest;
    case Ease::InOutSine: return (1 - std::cos(Radians(180 * t))) / 2;
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: return 1 - Evaluate(Ease::InBack, rest);
    case Ease::OutElastic: return 1 - std::exp2(-10 * t) * std::cos(Radians(360 * t / kElasticPeriod));
  }
  return t;
}

}  // namespace engine

#pragma once

namespace engine {

/// How a change is paced. "In" starts slowly and "out" ends slowly; "back" and "elastic" overshoot.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, InBack, OutBack, OutElastic };

/// The progress at the share `t` of the time: exactly 0 at 0 and exactly 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace engine

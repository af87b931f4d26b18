#pragma once

#include <cstdint>

namespace engine {

/// What kind of motion the frames have, so that the window may draw motion that nobody is waiting on less often. A
/// loop that goes on for ever looks the same at a lower rate; what answers the player or is on its way somewhere
/// does not.
class Motion {
 public:
  /// Motion that answers the player or ends somewhere: a finished tween, a fade, an animation that plays once.
  static void Lively();
  /// Motion that goes round for ever.
  static void Ambient();

  /// True when the only motion of the last moments is ambient, and there is some.
  static bool IsOnlyAmbient();

 private:
  static std::int64_t lastLively_, lastAmbient_;
};

}  // namespace engine

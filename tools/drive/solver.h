#pragma once

#include <limits>

namespace pelmora {

class Driver;

/// Places up to `count` pieces or story keys with the pointer alone, scrolling the tray as a player does, and
/// returns how many it placed. Throws when no board or chapter is being played, or when it cannot go on.
int Solve(Driver& driver, int count = std::numeric_limits<int>::max());

}  // namespace pelmora

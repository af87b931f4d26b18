#pragma once

// Types that have no behaviour, on purpose.

#include "app/prelude.h"

namespace pelmora {

class PlayerContain : public Component {
 public:
  /// Nothing in the game calls it: this component has nothing to set up.
  void Init() {}
};

}  // namespace pelmora

#pragma once

// Types that have no behaviour, on purpose.

#include "app/prelude.h"

namespace pelmora {

class PlayerContain : public Component {
 public:
  void Init() {}
};

}  // namespace pelmora

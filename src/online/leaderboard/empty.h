#pragma once

// Types with no behaviour.

#include "app/prelude.h"

namespace pelmora {

/// An older row view.
class ElementLeaderBoard : public Component {
 public:
  void InitElement() {}
};

}  // namespace pelmora

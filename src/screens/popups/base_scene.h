#pragma once

#include "app/prelude.h"

namespace pelmora {

/// The base of the home, board and story scenes' roots.
class BaseScene : public Component {
 public:
  /// What the back key would do with no box open.
  virtual void OnEscapeWhenStackBoxEmpty() = 0;
};

}  // namespace pelmora

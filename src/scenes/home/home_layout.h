#pragma once

#include "app/prelude.h"

namespace pelmora {

/// "HomeScene": the top bar, the three tabs with their bar, and the level panel.
void BuildHomeScene(Ref<Object> root);

}  // namespace pelmora

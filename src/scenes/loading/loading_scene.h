#pragma once

#include "app/prelude.h"

namespace pelmora {

/// The first scene: the logo over a meadow, the progress bar, and the app root.
void BuildLoadingScene(Ref<Object> root);

}  // namespace pelmora

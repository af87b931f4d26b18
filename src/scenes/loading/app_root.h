#pragma once

#include "app/prelude.h"

namespace pelmora {

class GameController;

/// The object that outlives the loading scene, with every long-lived manager on a child of its own.
Ref<GameController> BuildAppRoot(Ref<Object> scene);

}  // namespace pelmora

#pragma once

#include "app/prelude.h"

namespace pelmora {

class ScrollController;
class SelectLevelBox;

/// Makes `root` a scrolling grid of level cards.
Ref<ScrollController> BuildLevelGrid(Ref<Object> root);

/// Makes the screen-sized `root` the level panel, closed.
Ref<SelectLevelBox> BuildLevelPanel(Ref<Object> root);

}  // namespace pelmora

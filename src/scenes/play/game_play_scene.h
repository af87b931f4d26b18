#pragma once

#include "app/prelude.h"

namespace pelmora {

/// The scene "GamePlay": the board with its tray and top bar, and the win screen.
void BuildGamePlayScene(Ref<Object> root);
/// The template "GameAssets".
void BuildGameAssets(Ref<Object> root);

}  // namespace pelmora

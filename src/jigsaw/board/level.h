#pragma once

#include "app/prelude.h"
#include "jigsaw/catalogue/level_data.h"

namespace pelmora {

/// The board of one level.
class Level : public Component {
 public:
  LevelData bundle;

  void PlayLevel(const LevelData& levelData) { bundle = levelData; }
};

}  // namespace pelmora

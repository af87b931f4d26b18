#pragma once

#include "app/singleton.h"

namespace pelmora {

/// The controller of the jigsaw scene.
class GamePlayController : public Singleton<GamePlayController> {
 public:
  /// Pieces settled since the last in-game interstitial.
  int countPicesShowInter = 0;
};

}  // namespace pelmora

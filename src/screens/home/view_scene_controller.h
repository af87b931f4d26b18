#pragma once

#include "app/prelude.h"

namespace engine {
class Image;
}

namespace pelmora {

class Level;

namespace Controllers::ViewSceneController {

/// For a screen that only shows a finished board: it takes up the board chosen for play. A second one destroys itself.
class ViewSceneController : public Component {
 public:
  static inline Ref<ViewSceneController> Singleton;

  Ref<Level> _level;
  Ref<Image> bgImage;

  void Init();

 private:
  void Awake() override;
};

}  // namespace Controllers::ViewSceneController
}  // namespace pelmora

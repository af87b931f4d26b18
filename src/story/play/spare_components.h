#pragma once

// Small components that no chapter carries at present.

#include "app/prelude.h"
#include "engine/core/scenes.h"

namespace pelmora {

class KeyThing;

/// A place for a key, which goes away once it is filled.
class Slot : public Component {
 public:
  Ref<KeyThing> piece;
  bool isDone = false;

  void SlotDone() {
    if (!std::exchange(isDone, true)) Node().SetActive(false);
  }
};

/// A root for story objects that outlive their scene.
class NewGameController : public Component {
 public:
  static inline Ref<NewGameController> Instance;

 private:
  void Awake() override {
    Instance = this;
    Scenes::KeepAcrossScenes(Node());
  }
};

}  // namespace pelmora

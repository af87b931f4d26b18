#pragma once

#include <vector>

#include "engine/core/scenes.h"
#include "jigsaw/catalogue/config_controller.h"

namespace pelmora {

namespace AnimSpace {
class AnimController;
}
class KeyThing;
class Target;

/// The root of a packaged chapter: its rig, its targets and the patterns of its keys.
class StoryLevel : public PackagedLevel {
 public:
  /// Makes and wires all of that under the root. It is left until the chapter is played, because the catalogue loads
  /// every chapter at start-up only to read its record.
  Builder unpack;

  /// Hidden patterns, of which only the id, the picture and the pairs are read.
  std::vector<Ref<KeyThing>> pieces;
  /// In solving order.
  std::vector<Ref<Target>> targets;
  Ref<AnimSpace::AnimController> animCtrl;
  /// Cheerful music rather than sad.
  bool isFunLevel = false;

  /// The template of chapter `number`, from 1.
  static std::string PathOf(int number);
  /// That chapter, unpacked under `parent`. Empty, with the reason in the log, when it is missing or broken.
  static Ref<StoryLevel> TryCreate(int number, Ref<Object> parent);

  /// Hands its targets and keys to the scene.
  void Init();
  /// Shows the keys, which a first play hides until its dialogue is over.
  void ResetKeyFirstPlay();

 private:
  void CreateSlotTarGet();
  void CreateSlotKey();
};

}  // namespace pelmora

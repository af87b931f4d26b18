#pragma once

#include "engine/anim/skeleton_graphic.h"
#include "engine/core/scenes.h"
#include "jigsaw/play/animator.h"

namespace pelmora {

/// The cut-scene that opens the story. It covers whatever scene it is made in, and ends by starting the first chapter.
class IntroController : public Component {
 public:
  static constexpr const char* kPath = "UI/Intro";

  /// The two shots.
  Ref<SkeletonGraphic> animStart, animEnd;
  /// A dip to dark that hides the cut.
  Ref<Animator> stateScreen;
  /// Each plays its sound when it is shown.
  Ref<Object> tent, stepFoot, babycry, mothercry;

  static void Create() { Templates::Instantiate(kPath); }

  void SkipBtn();

 private:
  void Start() override { StartRoutine(PlayIntro()); }
  Routine PlayIntro();
};

}  // namespace pelmora

#pragma once

#include <string>
#include <vector>

#include "app/prelude.h"
#include "engine/anim/skeleton_graphic.h"

namespace pelmora {

class KeyThing;

namespace AnimSpace {

/// Drives the rig of a chapter, or of a story popup. Each thing that the player mends is a pair, which has a track of
/// its own and goes through its stages one key at a time.
class AnimController : public Component {
 public:
  using Entries = std::vector<AnimationState::Entry>;

  /// One stage of a pair. All the strings are animation names, and any may be empty.
  struct AnimAction {
    /// Loops until the stage is done, with one of `randomActions` now and then.
    std::string brokenAnimName;
    std::vector<std::string> randomActions;
    /// The reaction to any accepted key.
    std::string CorrectDragActions;
    /// Once when the stage is done, and the loop after that.
    std::string onFixedAnimName, fixedAnimName;

    /// Plays the stage as done, and returns what it queued.
    Entries RunPair(SkeletonGraphic& skeleton, int track);
    void RunRandom(SkeletonGraphic& skeleton, int track) const;
    void RunCorrect(SkeletonGraphic& skeleton, int track) const { Interject(skeleton, track, CorrectDragActions); }

   private:
    /// Plays `name` once and goes back to the stage's loop. An idle one is motion that nobody waits on.
    void Interject(SkeletonGraphic& skeleton, int track, const std::string& name, bool isIdle = false) const;

    std::string currentAnim;
  };

  struct AnimPair {
    /// Stands for the stage that was done last.
    static constexpr int kLastDone = -1;

    std::string pairName;
    /// How many stages are done.
    int step = 0;
    std::vector<AnimAction> allAction;

    /// Plays nothing for a stage that the pair does not have.
    Entries RunPair(SkeletonGraphic& skeleton, int track, int stage);
    Entries ChangeStage(SkeletonGraphic& skeleton, int track, int stage);
  };

  Ref<SkeletonGraphic> skeletonGraphic;
  std::string animChatBox;
  /// Pair i plays on track i + 1.
  std::vector<AnimPair> allAnimPairs;
  std::string startAnimName, endAnimName;
  /// The range of seconds between two idle actions.
  float minDelayRandomAnim = 0, maxDelayRandomAnim = 0;

  void Init();
  /// One frame of waiting for the next idle action.
  void RandomBreakAnimActive();
  void CorrectAnimActive();
  /// Moves the key's pairs on by a stage, and ends when each has been through its repair and one loop after it.
  Routine CompletePair(Ref<KeyThing> key);
  void AnimChatBox();
  void WinGameAnim();

 private:
  int TrackOf(const AnimPair& pair) const { return static_cast<int>(&pair - allAnimPairs.data()) + 1; }

  float timerRandom = 6;
  float curTime = 0;
};

}  // namespace AnimSpace

using AnimSpace::AnimController;

}  // namespace pelmora

/*
 * Turns events of the game into animations on the tracks of one rig. The base track carries the
 * start and the end, each pair has a track of its own, and the chat has one far beyond them. Init
 * starts the broken loops; a completed key then raises the step of its pairs and queues the repair
 * with the loop that follows it. Idle motions and reactions play once in between and go back to
 * the current loop.
 */
#include "story/play/anim_controller.h"

#include "engine/core/random.h"
#include "story/play/key_thing.h"

namespace pelmora::AnimSpace {
namespace {

// Pair tracks start at 1, so the chat track stays free as long as there are fewer than 1000 pairs.
constexpr int kBaseTrack = 0, kChatTrack = 1000;

}  // namespace

AnimController::Entries AnimController::AnimAction::RunPair(SkeletonGraphic& skeleton, int track) {
  if (track < 0) return {};
  AnimationState& state = skeleton.State();
  state.Clear(track);
  Entries entries;
  // currentAnim ends up as the last name queued, which is what Interject goes back to. If both
  // names are empty, the track is left cleared and the result is empty.
  if (!onFixedAnimName.empty()) entries.push_back(state.Queue(track, currentAnim = onFixedAnimName, false));
  if (!fixedAnimName.empty()) entries.push_back(state.Queue(track, currentAnim = fixedAnimName, true));
  return entries;
}

void AnimController::AnimAction::RunRandom(SkeletonGraphic& skeleton, int track) const {
  if (!randomActions.empty()) Interject(skeleton, track, Random::Pick(randomActions), true);
}

void AnimController::AnimAction::Interject(SkeletonGraphic& skeleton, int track, const std::string& name,
                                           bool isIdle) const {
  if (name.empty()) return;
  skeleton.State().Set(track, name, false)->isIdle = isIdle;
  // Before the stage is done currentAnim is empty, so the broken loop comes back; afterwards it is
  // the repaired one.
  const std::string& loop = currentAnim.empty() ? brokenAnimName : currentAnim;
  if (!loop.empty()) skeleton.State().Queue(track, loop, true);
}

AnimController::Entries AnimController::AnimPair::RunPair(SkeletonGraphic& skeleton, int track, int stage) {
  // The step counts finished stages, so after the first one it is 1 and the stage is 0. With none
  // finished this gives -1, and the next line plays nothing.
  if (stage == kLastDone) stage = step - 1;
  if (stage < 0 || stage >= std::ssize(allAction)) return {};
  return allAction[stage].RunPair(skeleton, track);
}

AnimController::Entries AnimController::AnimPair::ChangeStage(SkeletonGraphic& skeleton, int track, int stage) {
  // Raised before RunPair, so that kLastDone means the stage that this very call completes.
  if (track != -1) ++step;
  return RunPair(skeleton, track, stage);
}

void AnimController::Init() {
  if (!startAnimName.empty()) skeletonGraphic->State().Set(kBaseTrack, startAnimName, false);
  for (const AnimPair& pair : allAnimPairs) {
    if (pair.allAction.empty() || pair.allAction[0].brokenAnimName.empty()) continue;
    skeletonGraphic->State().Set(TrackOf(pair), pair.allAction[0].brokenAnimName, true);
  }
}

void AnimController::RandomBreakAnimActive() {
  // The first wait is 6 seconds, from the field's initial value; later ones are drawn from the
  // configured range.
  curTime += Clock::DeltaTime();
  if (curTime < timerRandom) return;
  timerRandom = Random::Range(minDelayRandomAnim, maxDelayRandomAnim);
  curTime = 0;
  for (const AnimPair& pair : allAnimPairs) {
    // Here the step is the index of the stage still to be mended. With all stages done it equals
    // the size, and the pair gets no more idle motions.
    if (pair.step < std::ssize(pair.allAction)) pair.allAction[pair.step].RunRandom(*skeletonGraphic, TrackOf(pair));
  }
}

void AnimController::CorrectAnimActive() {
  for (const AnimPair& pair : allAnimPairs) {
    // The reaction is shared: each pair with stages plays it, not just those that the key mends.
    if (!pair.allAction.empty()) pair.allAction[0].RunCorrect(*skeletonGraphic, TrackOf(pair));
  }
}

Routine AnimController::CompletePair(Ref<KeyThing> key) {
  // Shared, because a looping entry goes on reporting after this routine has ended.
  const auto awaited = std::make_shared<int>(0);
  // Taken by reference for two reasons: the raised step must stay in the list, and TrackOf finds
  // the track from the pair's address in it.
  for (AnimPair& pair : allAnimPairs) {
    if (std::ranges::count(key->listAnimAction, pair.pairName) == 0) continue;
    const Entries entries = pair.ChangeStage(*skeletonGraphic, TrackOf(pair), AnimPair::kLastDone);
    if (entries.empty()) continue;
    ++*awaited;
    // The last entry is the loop if the stage has one, so the wait covers the repair and one round
    // of the loop; otherwise it is the repair alone.
    entries.back()->onComplete.Connect(this, [awaited] { --*awaited; });
  }
  // A loop reports on each round and can take the count below zero, so a test for exactly zero
  // could be missed. With nothing queued the wait is over at once.
  co_await Until([&] { return *awaited <= 0; });
}

void AnimController::AnimChatBox() {
  if (animChatBox.empty()) return Log::Debug("null");
  skeletonGraphic->State().Set(kChatTrack, animChatBox, true);
}

void AnimController::WinGameAnim() {
  if (endAnimName.empty()) return;
  AnimationState& state = skeletonGraphic->State();
  // Pairs and chat stop too, or they would go on playing on their own tracks during the ending.
  state.ClearAll();
  // In full at once under the fading pairs. Fading in too, it would let the unmended resting pose show through.
  const float crossFade = std::exchange(state.crossFade, 0);
  state.Set(kBaseTrack, endAnimName, true);
  state.crossFade = crossFade;
}

}  // namespace pelmora::AnimSpace

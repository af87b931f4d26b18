/*
 * Runs the tracks of a rig: `Set`, `Queue` and `Clear` decide what a track holds, `Advance` moves
 * time on and `Apply` lays the result over a pose. Every change of a track's current entry goes
 * through `Switch`, which starts the cross-fade. The map is ordered by track number, so higher
 * tracks are laid over lower ones. Completions are collected while the tracks advance and
 * announced afterwards, because a listener may change the tracks.
 */
#include "engine/anim/animation_state.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/motion.h"

namespace engine {

AnimationState::Entry AnimationState::Set(int track, std::string_view animation, bool loop) {
  // This may throw, so it comes before the track is touched or even created.
  Entry entry = MakeEntry(animation, loop);
  tracks_[track].queued.clear();
  Switch(tracks_[track], entry);
  return entry;
}

AnimationState::Entry AnimationState::Queue(int track, std::string_view animation, bool loop) {
  // A finished entry will not reach its end again, so anything queued behind it would wait for
  // ever.
  if (!Current(track) || tracks_[track].ended) return Set(track, animation, loop);
  return tracks_[track].queued.emplace_back(MakeEntry(animation, loop));
}

void AnimationState::Clear(int track) {
  if (!Current(track)) return;
  tracks_[track].queued.clear();
  // The track stays in the map with no current entry, so the old animation fades out to the tracks
  // below. It also keeps the loop in `ClearAll` valid.
  Switch(tracks_[track], nullptr);
}

void AnimationState::ClearAll() {
  for (const auto& [number, track] : tracks_) Clear(number);
}

AnimationState::Entry AnimationState::Current(int track) const {
  const auto found = tracks_.find(track);
  return found == tracks_.end() ? nullptr : found->second.current;
}

void AnimationState::Advance(float seconds) {
  hasAdvanced_ = true;
  std::vector<Entry> completed;
  for (auto& [number, track] : tracks_) Advance(track, seconds, completed);
  // `completed` shares ownership, so an entry outlives a listener that replaces it.
  for (const Entry& entry : completed) entry->onComplete.Emit();
}

void AnimationState::Apply(Pose& pose) const {
  const auto lay = [](Pose& under, const Entry& entry) {
    if (entry) under.Apply(*entry->animation, entry->elapsed, entry->loop);
  };
  for (const auto& [number, track] : tracks_) {
    if (track.fadeLeft <= 0) {
      lay(pose, track.current);
      continue;
    }
    // Both sides start from the lower tracks' result; with nothing leaving, the new entry fades in
    // over that alone.
    Pose before = pose;
    lay(before, track.leaving);
    lay(pose, track.current);
    // The weight is the old side's share: with 0.05 of 0.15 seconds left, a third of it remains.
    pose.BlendToward(before, Clamp01(track.fadeLeft / crossFade));
  }
}

AnimationState::Entry AnimationState::MakeEntry(std::string_view animation, bool loop) const {
  auto entry = std::make_shared<TrackEntry>();
  entry->animation = data_->FindAnimation(animation);
  entry->loop = loop;
  if (!entry->animation) throw RigError(fmt::format("no animation \"{}\"", animation));
  return entry;
}

void AnimationState::Switch(Track& track, Entry entry) const {
  // Of several changes in one frame, as in clear-then-queue, only what was there before the first has been seen.
  if (track.fadeLeft < crossFade) track.leaving = track.current;
  // Nor has the resting pose been seen before the first frame.
  track.fadeLeft = hasAdvanced_ ? crossFade : 0;
  track.current = std::move(entry);
  track.ended = false;
}

bool AnimationState::IsAmbient(const Track& track) {
  const auto isIdle = [](const Entry& entry) { return entry && (entry->loop || entry->isIdle); };
  return isIdle(track.current) && (track.fadeLeft <= 0 || isIdle(track.leaving));
}

bool AnimationState::IsAmbient() const {
  return std::ranges::all_of(tracks_, [](const auto& numbered) {
    const Track& track = numbered.second;
    // An ended track holds a still pose, so it does not count against ambient motion.
    return !track.current || track.ended || (IsAmbient(track) && track.queued.empty());
  });
}

void AnimationState::Advance(Track& track, double seconds, std::vector<Entry>& completed) const {
  if (track.current && !track.ended) IsAmbient(track) ? Motion::Ambient() : Motion::Lively();
  track.fadeLeft -= static_cast<float>(seconds);
  if (track.fadeLeft <= 0) track.leaving = nullptr;
  // The outgoing animation keeps moving while it fades.
  if (track.leaving) track.leaving->elapsed += seconds;

  while (track.current && !track.ended) {
    TrackEntry& entry = *track.current;
    const double duration = entry.animation->duration;
    // For a loop this is the end of the current pass: 2.5 seconds into a 1-second loop gives 3. A
    // step that spans several passes still reports one completion.
    const double end = entry.loop && duration > 0 ? (std::floor(entry.elapsed / duration) + 1) * duration : duration;
    const double wait = std::max(0.0, end - entry.elapsed);
    entry.elapsed += seconds;
    if (entry.elapsed < end) return;

    completed.push_back(track.current);
    if (track.queued.empty()) {
      track.ended = !entry.loop;
      return;
    }
    // Time beyond the end goes to the next entry: a step of 0.3 with 0.1 left to wait starts it
    // 0.2 seconds in. A long step can thus run through several queued entries.
    seconds = std::max(0.0, seconds - wait);
    Switch(track, std::move(track.queued.front()));
    track.queued.pop_front();
  }
}

}  // namespace engine

#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string_view>

#include "engine/anim/skeleton.h"
#include "engine/core/signal.h"

namespace engine {

/// One playing, or waiting, of an animation on a track.
struct TrackEntry {
  const Animation* animation = nullptr;  ///< Lives as long as the rig.
  bool loop = false;
  /// Ends, but nobody waits on it, as on a loop: an idle fidget. It is drawn at the rate of ambient motion.
  bool isIdle = false;
  double elapsed = 0;
  /// At the end, or at the end of every loop; never once the entry has been replaced or cleared. A listener may
  /// change the tracks.
  Signal<> onComplete;
};

/// Numbered tracks, each playing one animation with others queued behind it. A higher track overrides the channels
/// that it keys, and an entry that does not loop holds its last pose.
class AnimationState {
 public:
  using Entry = std::shared_ptr<TrackEntry>;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  /// Replaces all that the track holds. Throws `RigError`, changing nothing, when the rig has no such animation.
  Entry Set(int track, std::string_view animation, bool loop);
  /// Plays when the track's last entry next reaches its end, or at once when nothing is left to wait for.
  Entry Queue(int track, std::string_view animation, bool loop);
  void Clear(int track);
  void ClearAll();

  /// What a track is playing or holding; null when it is empty.
  Entry Current(int track) const;

  /// True while every track plays only loops and idle fidgets, with nothing queued behind them: motion that nobody
  /// waits on.
  bool IsAmbient() const;

  /// Moves time on, then tells the listeners of the entries that reached their end.
  void Advance(float seconds);
  void Apply(Pose& pose) const;

  /// Seconds over which a change on a track is blended in.
  float crossFade = 0.15f;

 private:
  struct Track {
    Entry current;
    std::deque<Entry> queued;
    Entry leaving;  ///< What `current` is fading in over; null for the tracks below.
    float fadeLeft = 0;
    bool ended = false;  ///< `current` has reached its end for good.
  };

  Entry MakeEntry(std::string_view animation, bool loop) const;
  void Switch(Track& track, Entry entry) const;
  void Advance(Track& track, double seconds, std::vector<Entry>& completed) const;
  /// Playing a loop or a fidget, or fading between two.
  static bool IsAmbient(const Track& track);

  std::shared_ptr<const SkeletonData> data_;
  std::map<int, Track> tracks_;
  bool hasAdvanced_ = false;
};

}  // namespace engine

#pragma once

#include "jigsaw/play/sliding_tray.h"

namespace pelmora {

class Driver;

/// Handles a tray with the pointer, as a player does. The board's pieces and the story's keys are both played by it.
class TrayPlayer {
 public:
  TrayPlayer(Driver& driver, Ref<SlidingTray> tray) : driver_(driver), tray_(std::move(tray)) {}

  /// Scrolls the item into view, pulls it out, and leaves the finger down. It waits out whatever is in the way and
  /// closes an ad; it throws when the item still cannot be had.
  void PickUp(const Ref<TrayItem>& item);
  /// Moves the held item to a place in the world and keeps it there until it is done or has come to rest.
  void CarryTo(const Ref<TrayItem>& item, Vec2 place);
  /// Picks up, carries and lets go, again if an ad came between. Throws when the item is not accepted.
  void Place(const Ref<TrayItem>& item, const Ref<Object>& place);

 private:
  bool TryPickUp(const Ref<TrayItem>& item);
  bool IsReachable(Vec2 point) const;
  void Swipe(float distance);

  Driver& driver_;
  Ref<SlidingTray> tray_;
};

}  // namespace pelmora

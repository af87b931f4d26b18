/*
 * Carries tray items to their places using nothing but pointer actions. `Place` repeats pick up,
 * carry and release until the item is done, and `PickUp` repeats `TryPickUp`, which makes one move
 * towards the goal at a time. State is read again on each try, since the tray may have moved or
 * been covered in between.
 */
#include "drive/tray_player.h"

#include "drive/driver.h"
#include "engine/ui/presenter.h"

namespace pelmora {
namespace {

constexpr int kMostTries = 400;
constexpr int kMostCarries = 3;
constexpr int kPauseFrames = 6, kGlideFrames = 8;
/// Long enough for the tray to take a resting finger for one that will not fling it.
constexpr int kRestFrames = 24;
constexpr float kEdgeMargin = 60, kPullDistance = 90;
constexpr double kArrivalTime = 1;

}  // namespace

bool TrayPlayer::IsReachable(Vec2 point) const {
  const Ref<Object> hit = Presenter::HitTest(point);
  return hit && hit->IsUnder(tray_->Node());
}

void TrayPlayer::Swipe(float distance) {
  const Rect view = tray_->Node().WorldRect().Grown(-kEdgeMargin);
  // Half the way lies on each side of the centre. With a view 900 wide, a distance of 1200 is cut
  // to 900, and further tries cover the rest.
  const Vec2 half(std::clamp(distance, -view.Size().x, view.Size().x) / 2, 0);
  driver_.Down(view.Center() - half);
  driver_.Glide(view.Center() + half, kGlideFrames);
  driver_.Frames(kRestFrames);
  driver_.Up();
}

// On false the pointer is up again; on true it is still down and holds the item.
bool TrayPlayer::TryPickUp(const Ref<TrayItem>& item) {
  if (Driver::Find("adClose")) {
    driver_.Tap("adClose");
    return false;
  }
  const Rect view = tray_->Node().WorldRect();
  if (!tray_->isCanDrag || !IsReachable(view.Center())) return false;
  const Vec2 at = item->Node().WorldPosition();
  // Using the centre's height means that only the horizontal position decides whether to scroll.
  if (!view.Grown(-kEdgeMargin).Contains({at.x, view.Center().y})) {
    Swipe(view.Center().x - at.x);
    return false;
  }
  if (!IsReachable(at)) return false;

  driver_.Down(at);
  // The press may have met a neighbour that was sliding past.
  if (tray_->currentClickScroll.Get() == item.Get()) driver_.Move(at + Vec2(0, kPullDistance));
  if (!item->isDragging) driver_.Up();
  return item->isDragging;
}

void TrayPlayer::PickUp(const Ref<TrayItem>& item) {
  if (Input::IsHeld()) driver_.Up();
  for (int tries = 0; !TryPickUp(item); ++tries) {
    // Reached after 400 pauses of 6 frames, which is 40 seconds at 60 frames a second.
    if (tries == kMostTries) throw std::runtime_error(item->Node().name + " cannot be taken from the tray");
    driver_.Frames(kPauseFrames);
  }
}

void TrayPlayer::CarryTo(const Ref<TrayItem>& item, Vec2 place) {
  // The pointer stops `kCarryHeight` below the place, leaving room for the item carried above it.
  driver_.Glide(place - Vec2(0, TrayItem::kCarryHeight), kGlideFrames);
  // The result can be dropped because `Place` checks `isDone` itself.
  static_cast<void>(driver_.WaitUntil([&] { return item->isDone; }, kArrivalTime));
}

void TrayPlayer::Place(const Ref<TrayItem>& item, const Ref<Object>& place) {
  for (int carries = 0; !item->isDone; ++carries) {
    if (carries == kMostCarries) throw std::runtime_error(item->Node().name + " is not accepted at " + place->name);
    PickUp(item);
    if (!item->isDone) CarryTo(item, place->WorldPosition());
    driver_.Up();
  }
}

}  // namespace pelmora

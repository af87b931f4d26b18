#pragma once

#include <vector>

#include "app/prelude.h"
#include "engine/anim/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"

namespace pelmora {

class SlidingTray;

/// Something that waits in a `SlidingTray` and is pulled out of it by the finger: a piece or a story key. All the
/// items of a tray are of one size.
class TrayItem : public Component, public PressHandler {
 public:
  /// How far above the pointer an item is carried, so that the finger does not hide it.
  static constexpr float kCarryHeight = 300;

  int id = 0;
  Ref<Image> thumnail;
  Ref<SlidingTray> controller;
  /// Where it was last pressed.
  Vec2 startPoint{0, 0};
  /// Its picture's size in the tray.
  Vec2 startSize{0, 0};
  /// Its home in the tray's content.
  Vec2 firstPos{0, 0};
  int firstIndex = 0;
  /// Out of the tray, and may be released.
  bool isCanDrag = false;
  /// Follows the finger.
  bool isDragging = false;
  bool isDone = false;

  /// One frame of the way toward the point above the pointer.
  static void GlideAfterPointer(Object& object);

  virtual void InitState(float x, float y, int index);
  /// The tray's answer to a drag that began on this item: true pulls it out, false only scrolls.
  virtual void ActiveDrag(bool isActive) = 0;
  /// Glides home while the tray opens its gap, and gives the tray back to the player.
  virtual void ReturnScroll();

  void OnPointerDown(const PointerEvent& event) override;

 protected:
  /// Moves to the tray's drag container, while its picture grows to `pictureSize` and the tray closes the gap.
  void LeaveTray(Vec2 pictureSize);
  /// One frame's glide after the pointer. False, with no move, unless it is being dragged.
  bool FollowPointer();
  /// True in the frame in which the finger lets go of it outside the tray.
  bool WasLetGo() const { return Input::WasReleased() && isCanDrag && !isDone; }

 private:
  friend class SlidingTray;
  void ResizePicture(Vec2 size, float seconds);
  void SlideTo(Vec2 place);

  Tween slide_, resize_;
};

/// A row of items that scrolls sideways and gives one up to a drag that heads upward. It sits on the scroll view's
/// object. The layout group arranges the row once; from then on an item's home is the place that its index had then,
/// so no drag or slide, however it is interrupted, can leave the row crooked.
class SlidingTray : public Component, public DragHandler {
 public:
  Ref<ScrollView> scroll;
  /// The scroll view's content.
  Ref<Object> parentElement;
  /// Holds an item while it is out.
  Ref<Object> parentDrag;
  /// The scene's input blocker, shown while an item is out.
  Ref<Object> blockRaycast;
  Ref<LineLayout> gridLayoutGroup;
  Ref<SizeFitter> contentSizeFitter;

  /// The item under the finger since the last press.
  Ref<TrayItem> currentClickScroll;
  /// Items may be pulled out.
  bool isCanDrag = false;

  /// Whether a drag by `offset` pulls an item out rather than scrolling.
  static bool IsPullOut(Vec2 offset);

  /// The items in tray order, the one that is out among them. Those that are done are ignored.
  virtual std::vector<Ref<TrayItem>> Items() const = 0;
  /// The item that is out of the tray and not done, if any.
  Ref<TrayItem> HeldItem() const;

  /// Call it once the items are in the content. A moment later their homes are fixed and they can be dragged.
  void FreezeLayoutSoon();
  /// Closes the gap of the item at `index`.
  void ActiveDrag(int index);
  /// Opens that gap again, and runs `actionReturnDone` at once.
  void ReturnScroll(int index, const Action& actionReturnDone);
  /// Ends the press of an item that is done: the finger that settled it must not pull out another. A press on any other
  /// item is the player's next move, and stays.
  void ForgetDonePress();
  /// Call it as soon as an item is done: those left take the first places as their homes.
  void RecordHomes();
  /// Shortens the content to the items left.
  void FitContent();

  /// For the hint hand: brings `item` into view, after a pause. `rewindTime` is how long the way back to the start
  /// takes, and `viewX` where in the view an item further on comes to lie, as far as the row's end allows.
  Routine BringIntoView(Ref<TrayItem> item, float rewindTime, float viewX);

  void OnBeginDrag(const PointerEvent& event) override { startPoint = event.pressPosition; }
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override { currentClickScroll = nullptr; }
  void Update() override;

 private:
  std::vector<Ref<TrayItem>> Waiting() const;
  Routine FreezeLayout();

  Vec2 startPoint{0, 0};
  std::vector<Vec2> places_;
  /// The content's width beyond the last place.
  float tail_ = 0;
};

}  // namespace pelmora

#pragma once

#include "jigsaw/play/sliding_tray.h"

namespace pelmora {

/// The board's tray, which holds a piece for each unsettled slot.
class HScrollController : public SlidingTray {
 public:
  /// Nothing calls `StartDrag`, and nothing reads the flag that it sets. Both stay because they are part of the tray's
  /// contract, which names them, as `ElementHScroll` below is; they are not dead code to be cleared away.
  bool startDrag = false;

  void StartDrag() { startDrag = true; }
  std::vector<Ref<TrayItem>> Items() const override;
};

/// A simpler thing to pull out of a tray: it only grows in the hand, and has no home to glide back to. No board holds
/// one; it stays because the tray's contract names it as the tray's second kind of element.
class ElementHScroll : public Component, public PressHandler {
 public:
  Ref<HScrollController> controller;
  Vec2 startPoint{0, 0};
  bool isCanDrag = false;
  bool isDragging = false;

  void Init(Ref<HScrollController> tray) { controller = std::move(tray); }
  void ActiveDrag(bool isActive);
  static Vec2 GetPointDistanceFromObject(float distance, Vec2 direction, Vec2 fromPoint);

  void OnPointerDown(const PointerEvent& event) override { startPoint = event.position; }
  void Update() override;

 private:
  void MoveUnder(const Ref<Object>& parent, float scale);
};

}  // namespace pelmora

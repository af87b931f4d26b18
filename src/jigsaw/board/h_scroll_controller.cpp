/*
 * Supplies the tray with the board's unsettled pieces and moves a simpler element between the tray
 * and the hand.
 */
#include "jigsaw/board/h_scroll_controller.h"

#include "app/helper.h"
#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/level.h"

namespace pelmora {
namespace {

constexpr float kHeldScale = 1.3f, kScaleTime = 0.25f;

}  // namespace

std::vector<Ref<TrayItem>> HScrollController::Items() const {
  const Ref<Level> level = GamePlayController::Instance()->level;
  if (!level) return {};
  // A new list in the order of `pieces`, so changing it leaves the board alone.
  return {level->pieces.begin(), level->pieces.end()};
}

void ElementHScroll::ActiveDrag(bool isActive) {
  if (!isActive) return;
  isCanDrag = isDragging = true;
  MoveUnder(controller->parentDrag, kHeldScale);
}

Vec2 ElementHScroll::GetPointDistanceFromObject(float distance, Vec2 direction, Vec2 fromPoint) {
  return Helper::GetPointDistanceFromObject(distance, direction, fromPoint);
}

void ElementHScroll::Update() {
  if (isDragging) TrayItem::GlideAfterPointer(Node());
  // The release is looked for anywhere on the screen, not just over the element.
  if (!isCanDrag || !Input::WasReleased()) return;
  isCanDrag = isDragging = false;
  controller->scroll->SetEnabled(true);
  MoveUnder(controller->parentElement, 1);
}

void ElementHScroll::MoveUnder(const Ref<Object>& parent, float scale) {
  Node().SetParent(parent, Object::Keep::World);
  // A quick press and release would otherwise leave two scale tweens pulling against each other.
  tween::Kill(Node());
  tween::Scale(Node(), scale, kScaleTime);
}

}  // namespace pelmora

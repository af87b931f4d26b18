/*
 * Fits objects to the screen and hides them after a delay.
 */
#include "app/layout_components.h"

#include "app/helper.h"
#include "app/util/simple_pool.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"

namespace pelmora {

void SafeAreaTop::Awake() {
  Object& panel = Node();
  const float screenHeight = Screen::Size().y;
  // The strip above the safe area, scaled to the panel: 100 of 2000 pixels on a panel 1000 high
  // gives -50.
  const float wantedOffset = panel.Size().y * -(screenHeight - Screen::SafeArea().max.y) / screenHeight;
  const float topOffset = panel.position.y + panel.size.y * (1 - panel.pivot.y);
  const float shift = wantedOffset - topOffset;
  panel.size.y += shift;
  // Moving by the pivot's share of the change keeps the bottom edge in place.
  panel.position.y += shift * panel.pivot.y;
}

void DisableMe::OnEnable() {
  StartRoutine(Helper::StartAction([this] { isPool ? SimplePool::Despawn(Node()) : Node().SetActive(false); }, time));
}

void MatchWidth::Init() {
  const Vec2 screen = Screen::Size();
  // A width of 10 on 1080 by 1920 gives about 8.89.
  const float desiredHalfHeight = sceneWidth / screen.x * 0.5f * screen.y;
  Node().Get<Camera>()->SetOrthographicSize(desiredHalfHeight);
  Log::Debug("desiredHalfHeight {}", desiredHalfHeight);
}

}  // namespace pelmora

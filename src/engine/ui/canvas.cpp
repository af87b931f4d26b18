/*
 * Components that alter the state the presenter draws with: order, colour, grey, clip and pointer
 * catching. Dimmers also list themselves while enabled, so that the frontmost one's draw order can
 * be compared with that of any object.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/ui/presenter.h"

namespace engine {
namespace {

constexpr int kOrdersPerLayer = 1000;

/// Where the canvas that draws `object` puts it among the others; an object under none is drawn in the first layer.
int DrawOrderOf(const Object& object) {
  const Ref<Canvas> canvas = object.GetInParents<Canvas>();
  return canvas ? canvas->Order() : 0;
}

float HalfScreenInUnits() { return Screen::Size().y / 2 / kPixelsPerUnit; }

}  // namespace

// The second canvas layer with order 5 gives 1005. An order of 1000 or more would run into the
// next layer.
int Canvas::Order() const { return static_cast<int>(sortingLayer) * kOrdersPerLayer + sortingOrder; }

void Canvas::Style(Presenter& presenter) { presenter.state.order = Order(); }

std::vector<Ref<Dimmer>> Dimmer::shown_;

bool Dimmer::Hides(const Object& object) {
  const std::optional<int> front = FrontOrder();
  // Strictly greater, so what shares the sheet's own order, such as the content of its popup, does
  // not count as hidden.
  return front && *front > DrawOrderOf(object);
}

bool Dimmer::Hides(const Tracked* owner) {
  if (shown_.empty()) return false;
  const Object* host = HostOf(owner);
  return host && Hides(*host);
}

std::optional<int> Dimmer::FrontOrder() {
  if (shown_.empty()) return std::nullopt;
  std::optional<int> front;
  for (const Ref<Dimmer>& dimmer : shown_) {
    if (!dimmer || !dimmer->IsRunning()) continue;
    const int order = DrawOrderOf(dimmer->Node());
    front = front ? std::max(*front, order) : order;
  }
  return front;
}

void Dimmer::OnEnable() {
  std::erase_if(shown_, [](const Ref<Dimmer>& dimmer) { return !dimmer; });
  shown_.emplace_back(this);
}

void Dimmer::OnDisable() {
  std::erase_if(shown_, [&](const Ref<Dimmer>& dimmer) { return !dimmer || dimmer.Get() == this; });
}

void CanvasGroup::Style(Presenter& presenter) {
  presenter.state.color = presenter.state.color * color;
  presenter.state.grey = std::max(presenter.state.grey, grey);
  // A group can turn catching off but not on again, so one inside a group that lets the pointer
  // through cannot undo that.
  presenter.state.catchesPointer &= blocksRaycasts;
}

void Clip::Style(Presenter& presenter) {
  Presenter::State& state = presenter.state;
  // Nested clips can only narrow the area. A turned rectangle clips to its upright bounds.
  state.clip = state.clip.Intersection(state.toWorld.Bounds(state.rect));
}

void Blocker::Draw(Presenter& presenter) { presenter.CatchPointer(presenter.state.rect); }

float Camera::OrthographicSize() const { return HalfScreenInUnits() / Node().scale.y; }

// The inverse of the getter: with 5 units in half the screen, a half height of 10 sets the scale
// to 0.5, and 5 / 0.5 reads back 10. It must not be zero.
void Camera::SetOrthographicSize(float halfHeight) { Node().scale = Vec2(HalfScreenInUnits() / halfHeight); }

}  // namespace engine

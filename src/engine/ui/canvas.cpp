#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/ui/presenter.h"

namespace engine {
namespace {

constexpr int kOrdersPerLayer = 1000;

/// Where the canvas that draws `object` puts it among the others, as `Canvas::Style` does.
int DrawOrderOf(const Object& object) {
  const Ref<Canvas> canvas = object.GetInParents<Canvas>();
  return canvas ? static_cast<int>(canvas->sortingLayer) * kOrdersPerLayer + canvas->sortingOrder : 0;
}

float HalfScreenInUnits() { return Screen::Size().y / 2 / kPixelsPerUnit; }

}  // namespace

void Canvas::Style(Presenter& presenter) {
  presenter.state.order = static_cast<int>(sortingLayer) * kOrdersPerLayer + sortingOrder;
}

std::vector<Ref<Dimmer>> Dimmer::shown_;

bool Dimmer::Hides(const Object& object) {
  if (shown_.empty()) return false;
  const int order = DrawOrderOf(object);
  return std::ranges::any_of(shown_, [&](const Ref<Dimmer>& dimmer) {
    return dimmer && dimmer->IsRunning() && DrawOrderOf(dimmer->Node()) > order;
  });
}

bool Dimmer::Hides(const Tracked* owner) {
  if (shown_.empty() || !owner) return false;
  if (const auto* object = dynamic_cast<const Object*>(owner)) return Hides(*object);
  if (const auto* component = dynamic_cast<const Component*>(owner)) return Hides(component->Node());
  return false;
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
  presenter.state.catchesPointer &= blocksRaycasts;
}

void Clip::Style(Presenter& presenter) {
  Presenter::State& state = presenter.state;
  state.clip = state.clip.Intersection(state.toWorld.Bounds(state.rect));
}

void Blocker::Draw(Presenter& presenter) { presenter.CatchPointer(presenter.state.rect); }

float Camera::OrthographicSize() const { return HalfScreenInUnits() / Node().scale.y; }

void Camera::SetOrthographicSize(float halfHeight) { Node().scale = Vec2(HalfScreenInUnits() / halfHeight); }

}  // namespace engine

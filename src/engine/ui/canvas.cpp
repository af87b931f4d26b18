#include "engine/ui/canvas.h"

#include "engine/core/screen.h"
#include "engine/ui/presenter.h"

namespace engine {
namespace {

constexpr int kOrdersPerLayer = 1000;

float HalfScreenInUnits() { return Screen::Size().y / 2 / kPixelsPerUnit; }

}  // namespace

void Canvas::Style(Presenter& presenter) {
  presenter.state.order = static_cast<int>(sortingLayer) * kOrdersPerLayer + sortingOrder;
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

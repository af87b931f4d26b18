#pragma once

#include <optional>
#include <vector>

#include "engine/core/object.h"

namespace engine {

/// The layers that canvases are drawn in, back to front. An order within a layer stays below 1000.
enum class CanvasLayer { Default, Popup, Effects, Overlay, Fader };

/// Lifts its object and all under it out of the tree's order: by layer, then by order within the layer.
class Canvas : public Component {
 public:
  explicit Canvas(CanvasLayer layer = CanvasLayer::Default, int order = 0) : sortingLayer(layer), sortingOrder(order) {}

  CanvasLayer sortingLayer;
  int sortingOrder;

  /// Where its object and all under it are drawn among the others: higher is later.
  int Order() const;

  void Style(Presenter& presenter) override;
};

/// A sheet that dims all that is drawn before it, as behind a popup. The screen behind goes on moving under it, its
/// endless motion at a lower rate; the window keeps what is drawn behind the sheet as one picture and repaints it only
/// where that motion changes it.
class Dimmer : public Component {
 public:
  /// True while a dimmer is shown in front of `object`, that is in a later canvas layer or order.
  static bool Hides(const Object& object);
  /// Of a tween's owner, an object or one of its components.
  static bool Hides(const Tracked* owner);
  /// The draw order of the frontmost sheet shown, as `Canvas::Order` gives it: what is drawn at a lower one lies
  /// behind a sheet. None while no sheet is shown.
  static std::optional<int> FrontOrder();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<Ref<Dimmer>> shown_;
};

/// Fades, tints or greys its object and all under it as one, and can let the pointer through them.
class CanvasGroup : public Component {
 public:
  /// Multiplies every colour below; its alpha is the group's alpha.
  Color color = kWhite;
  float grey = 0;
  bool blocksRaycasts = true;

  void Style(Presenter& presenter) override;
};

/// Hides, also from the pointer, whatever lies outside its object's rectangle.
class Clip : public Component {
 public:
  void Style(Presenter& presenter) override;
};

/// Catches the pointer over its object's rectangle and shows nothing.
class Blocker : public Component {
 public:
  void Draw(Presenter& presenter) override;
};

/// Zooms all under its object, so that `orthographicSize` world units fill half the screen's height.
class Camera : public Component {
 public:
  float OrthographicSize() const;
  void SetOrthographicSize(float halfHeight);
};

}  // namespace engine

#pragma once

#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {

/// An upright box around its object's centre that reports, at each fixed step, the other enabled boxes that begin
/// or cease to overlap it. A box that is disabled ceases to overlap.
class BoxTrigger : public Component {
 public:
  /// In the object's own space.
  Vec2 size{0, 0};
  Signal<BoxTrigger&> onEnter;
  Signal<BoxTrigger&> onExit;

  Rect WorldBox() const;

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  std::vector<Ref<BoxTrigger>> touching_;
};

}  // namespace engine

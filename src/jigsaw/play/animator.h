#pragma once

#include <functional>
#include <limits>

#include "app/prelude.h"
#include "engine/core/motion.h"
#include "engine/ui/canvas.h"

namespace pelmora {

/// A short motion written as a function of time. It plays from its start whenever it begins to run.
class Animator : public Component {
 public:
  /// Poses the animator's object, and any under it, as they are `seconds` into the motion.
  using Motion = void (*)(Object& object, float seconds);
  static constexpr float kForever = std::numeric_limits<float>::infinity();

  /// `length` is how long the motion lasts, in which it is drawn at every frame; one that goes on for ever is ambient.
  explicit Animator(Motion motion, float length = kForever) : motion_(motion), length_(length) {}

  /// Goes back to the first frame.
  void Rewind() { motion_(Node(), seconds_ = 0); }

  void OnEnable() override { Rewind(); }
  void Update() override {
    if (length_ != kForever) {
      motion_(Node(), seconds_ += Clock::DeltaTime());
      if (seconds_ <= length_) engine::Motion::Lively();
      return;
    }
    // Behind a popup's sheet it goes on at the lower rate of dimmed motion.
    const bool isStep = !engine::Dimmer::Hides(Node()) || engine::Motion::IsDimmedStep();
    if (const std::optional<float> seconds = held_.Take(Clock::DeltaTime(), isStep))
      motion_(Node(), seconds_ += *seconds);
    engine::Motion::Ambient();
  }

 private:
  Motion motion_;
  float length_;
  float seconds_ = 0;
  engine::HeldTime held_;
};

}  // namespace pelmora

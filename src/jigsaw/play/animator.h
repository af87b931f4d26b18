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
    // An endless motion behind a popup's sheet waits there, as endless tweens do.
    if (length_ == kForever && engine::Dimmer::Hides(Node())) return;
    motion_(Node(), seconds_ += Clock::DeltaTime());
    if (length_ == kForever) {
      engine::Motion::Ambient();
    } else if (seconds_ <= length_) {
      engine::Motion::Lively();
    }
  }

 private:
  Motion motion_;
  float length_;
  float seconds_ = 0;
};

}  // namespace pelmora

#pragma once

#include <functional>

#include "app/prelude.h"

namespace pelmora {

/// A short motion written as a function of time. It plays from its start whenever it begins to run.
class Animator : public Component {
 public:
  /// Poses the animator's object, and any under it, as they are `seconds` into the motion.
  using Motion = void (*)(Object& object, float seconds);

  explicit Animator(Motion motion) : motion_(motion) {}

  /// Goes back to the first frame.
  void Rewind() { motion_(Node(), seconds_ = 0); }

  void OnEnable() override { Rewind(); }
  void Update() override { motion_(Node(), seconds_ += Clock::DeltaTime()); }

 private:
  Motion motion_;
  float seconds_ = 0;
};

}  // namespace pelmora

#pragma once

#include <vector>

#include "app/prelude.h"

namespace pelmora {

/// A string of coins that jump from one point to another, and are gone when the last has landed.
class CoinEffectMove : public Component {
 public:
  static constexpr float MOVE_DURATION = 3;

  /// The points are in world space. Empty while another of these effects is running.
  /// Nothing in the game calls it yet.
  static Ref<CoinEffectMove> Setup(Ref<Object> parent, Vec2 _startPos, Vec2 _endPos, int numberOfCoins);

  /// Starts over.
  void Move();

 private:
  Routine MoveCoins();

  std::vector<Ref<Object>> coinTransformList;
  Vec2 startPosition{0, 0}, endPosition{0, 0};
  TaskHandle moving_;
};

}  // namespace pelmora

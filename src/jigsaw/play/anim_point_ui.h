#pragma once

#include "app/prelude.h"
#include "engine/ui/text.h"

namespace pelmora {

/// The count-up of a win screen: stars fly from the points just won to the player's total.
class AnimPointUI : public Component {
 public:
  /// The total, and the picture beside it that the stars fly to.
  Ref<Text> txtPoint;
  Ref<Object> icon;
  /// The points of this win that are still to fly, and the picture that the stars start from.
  Ref<Text> txtCurrentPointLevel;
  Ref<Object> iconPointLevel;
  /// A hidden template with an `Image`.
  Ref<Object> star;
  /// Switched on when the counting starts.
  Ref<Component> anim;
  /// Runs once the last star has landed.
  Action whenCounted;

  /// Counts up to the new total `point`, using up `DataLevelSave::PointLevel`.
  Routine UpdatePointUI(int point);

 private:
  void SendStar();
};

/// How a counter answers something that flew into it: its picture and its number swell for a moment.
void BumpCounter(const Ref<Object>& icon, const Ref<Object>& number);

}  // namespace pelmora

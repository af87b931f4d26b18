#pragma once

#include "engine/anim/tween.h"
#include "engine/ui/text.h"
#include "jigsaw/play/anim_point_ui.h"
#include "screens/popups/base_scene.h"

namespace pelmora {

enum class EmojiGame { Fun = 0, Sad = 1, Think = 2 };

/// What the board's interface and the story's have in common: the framed play area, its fit to the screen, and the
/// iris and the points of a win.
class PlayScene : public BaseScene {
 public:
  /// The drawing order within the scene, for a `Canvas`. What has none is `kGround`.
  enum Order { kGround, kPlaced, kOverPlayArea, kControls };

  /// The two layers of the play area. They are always scaled and moved alike.
  Ref<Object> rectMask, rectMid;
  /// What the iris covers.
  Ref<Object> maskLevel;
  /// The points of this win. Its parent is the whole points panel.
  Ref<Text> txtPoint;
  Ref<AnimPointUI> animPoint;

  /// Gives some of a tall screen's room to the play area.
  void SetSolutionScreen();
  /// Closes a copy of `mask` over the play area, runs `whenClosed`, and opens it again.
  void PlayIris(const Ref<Object>& mask, Action whenClosed = {});
  /// Shrinks the play area to make room for the points, starts their count up to the total `point`, and runs `finish`.
  void ScaleLevelWin(Action finish, int point);
  void SetPointLevel(int point);

  void OnEscapeWhenStackBoxEmpty() override {}
};

/// Tweens the colour of an object and all under it, which is how a button made of several shapes fades as one.
Tween TintWhole(const Ref<Object>& object, Color to, float seconds);
void SetWholeColor(const Ref<Object>& object, Color color);

}  // namespace pelmora

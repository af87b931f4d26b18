#pragma once

#include <vector>

#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "jigsaw/play/anim_point_ui.h"
#include "screens/popups/base_scene.h"

namespace pelmora {

enum class EmojiGame { Fun = 0, Sad = 1, Think = 2 };

/// What the board's interface and the story's have in common: the framed play area and its fit to the screen, the
/// top bar, and the iris, points and buttons of a win.
class PlayScene : public BaseScene {
 public:
  /// The drawing order within the scene, for a `Canvas`. What has none is `kGround`.
  enum Order { kGround, kPlaced, kOverPlayArea, kControls };

  /// The two layers of the play area. They are always scaled and moved alike.
  Ref<Object> rectMask, rectMid;
  /// What the iris covers.
  Ref<Object> maskLevel;
  /// The tray's content, and the input blocker that is shown while an item is out of it.
  Ref<Object> contentInScrollView, blockRaycast;

  Ref<Button> settingBtn, hintBtn;
  Ref<Text> txtHint;
  Ref<Object> iconAdsHint;
  bool enableHintFocus = true;
  Ref<Object> fillProgressObj;
  Ref<Graphic> fillProgress;

  /// Templates, each with an `Animator`, and where their copies go.
  std::vector<Ref<Object>> emojiFunPrefabs, emojiThinkPrefabs;
  Ref<Object> posSpawn;

  Ref<Object> winUI;
  Ref<Button> nextLv, replayLv, homeBtn;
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

  void SetTextHint();
  /// Nothing in the game calls it yet.
  void FocusOnHintBtn(bool value);
  /// Unbinds the hint button and fades it away.
  void RetireHintButton();
  void OnClickSetting();

  void OnEscapeWhenStackBoxEmpty() override {}

 protected:
  /// Pays for `showMove` with a hint, or with a video when there is none left.
  void BuyHint(Action showMove, bool isNoticeShort, const std::string& levelText = "");
  /// Fills the progress bar, which takes the value `whenFull` once it is nearly full.
  void FillProgressTo(float progress, float whenFull);
  /// Hides the progress bar and any coin counter, to make room for the points.
  void HideCounters();
  /// Fades a button of the win screen in, and only then lets it answer.
  void Offer(const Ref<Button>& button, Action handler);
  /// After a pause, puts the hint hand away and makes the next button beckon.
  Routine CallTutNextLevel(Ref<Object> hand);
};

/// Tweens the colour of an object and all under it, which is how a button made of several shapes fades as one.
Tween TintWhole(const Ref<Object>& object, Color to, float seconds);
void SetWholeColor(const Ref<Object>& object, Color color);
void FadeAndHide(const Ref<Object>& object, float seconds);
/// Swells the object and lets it shrink again, without end.
void Beckon(const Ref<Object>& object);

}  // namespace pelmora

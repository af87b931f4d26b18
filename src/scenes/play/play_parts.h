#pragma once

#include "jigsaw/play/hint_hand.h"
#include "jigsaw/play/play_scene.h"
#include "scenes/kit/kit.h"

/// The parts of the layout that the board scene and the story scene share.
namespace pelmora::kit {

/// Fills in `rectMid`, `rectMask` and `maskLevel`: a play area of that size in a wooden frame, its top 200 below the
/// top of a 9:16 screen. `maskLevel` clips what is put under it.
void PlayArea(Ref<Object> root, PlayScene& scene, Vec2 size);
/// A hidden template for `PlayScene::PlayIris`.
Ref<Object> IrisTemplate(Ref<Object> parent, std::string name);

/// The tray's panel, with a scroll view on it. Add a `SlidingTray` to it and pass that to `WireTray`.
Ref<Object> TrayPanel(Ref<Object> parent, std::string name, Color color);
/// Also adds to `front`, which fills the screen, the drag container and the input blocker.
void WireTray(SlidingTray& tray, Ref<Object> front);
/// A hidden template of one cell of the tray. Add a `TrayItem` to the image's parent, with this as its `thumnail`.
Ref<Image> TrayItemTemplate(Ref<Object> parent, std::string name);

struct HintButton {
  Ref<engine::Button> button;
  /// How many hints are left, or else the video that stands in for one. Showing and hiding these objects is enough.
  Ref<Text> count;
  Ref<Object> videoIcon;
  Ref<Animator> pulse;
};

/// "hintBtn", with "txtHint" and "iconAdsHint" on it.
HintButton Hint(Ref<Object> parent, Vec2 at, Vec2 anchor);
/// The hint hand, hidden.
Ref<Image> Hand(Ref<Object> front);

/// The points of a win, above the play area. Fills in `txtPoint` and `animPoint`.
void PointsPanel(Ref<Object> winUI, PlayScene& scene);

/// Hidden templates of the two faces of that mood. A face pops up and fades whenever it is shown or rewound.
std::vector<Ref<Object>> EmojiTemplates(Ref<Object> parent, EmojiGame mood);

}  // namespace pelmora::kit

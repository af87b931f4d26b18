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

/// The tray's panel, with a scroll view on it. Add a `SlidingTray` to it and pass that to `WireTray`. Given the play
/// area's room, the room that holds `rectMid`, the tray grows on a tall screen and takes that much of the room.
Ref<Object> TrayPanel(Ref<Object> parent, std::string name, Color color, Ref<Object> room = nullptr);
/// Also adds to `front`, which fills the screen, the drag container and the input blocker.
void WireTray(SlidingTray& tray, Ref<Object> front);
/// A hidden template of one cell of the tray. Add a `TrayItem` to the image's parent, with this as its `thumnail`.
Ref<Image> TrayItemTemplate(Ref<Object> parent, std::string name);

/// The middle line of the top bar, from the screen's top.
constexpr float kBarY = -92;
/// Fills in the settings and hint buttons and the progress bar, and returns the home button, which gets that name.
/// The room above the progress bar is left free.
Ref<engine::Button> TopBar(Ref<Object> controls, PlayScene& scene, HintHand& tutorial, std::string homeName);
/// The hint hand, hidden.
Ref<Image> Hand(Ref<Object> front);

/// The free row of the win screen between the play area and the buttons, from the screen's bottom.
constexpr float kWinNoteY = 470;
/// Fills in the hidden `winUI` with its points, replay and next, and returns the empty place for a home button.
Ref<Object> WinScreen(Ref<Object> controls, PlayScene& scene);

/// Fills in the emoji templates and their place. A face pops up and fades whenever it is shown or rewound.
void Emojis(Ref<Object> front, PlayScene& scene);

}  // namespace pelmora::kit

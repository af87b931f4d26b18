/*
 * Supplies the pieces that popups share: a round stage with a picture, a block of words, a row of
 * choices and a pressable backdrop. They are all placed against the panel's edges, so the rooms
 * set in the header keep them apart whatever the panel's height.
 */
#include "scenes/popups/popup_parts.h"

#include "engine/anim/skeleton_graphic.h"
#include "engine/ui/layout.h"

namespace pelmora::popup {

// The disc spans 111 to 461 below the panel's top, which keeps it within `kPictureRoom`.
Ref<Object> Stage(Ref<Object> panel, Color color) {
  return kit::Plate(panel, "Stage",
                    {.color = Lerp(color, theme::kPaper, 0.68f),
                     .radius = Shape::kRound,
                     .at = {0, -286},
                     .size = {350, 350},
                     .anchor = anchor::kTop})
      ->Node();
}

Ref<Image> Picture(Ref<Object> panel, const std::string& sprite, Color color) {
  return kit::Icon(Stage(panel, color), "Picture", {.icon = sprite, .size = {320, 320}});
}

// The glow is already on the stage when it is returned, so whatever the caller adds lies in front
// of the rays.
Ref<Object> ShiningStage(Ref<Object> panel) {
  const Ref<Object> stage = Stage(panel, theme::kSun);
  const Ref<Object> glow = kit::Group(stage, "Glow");
  glow->scale = Vec2(1.9f);
  glow->Add<SkeletonGraphic>(Rig::Load("home/glow"), "shine")->color = theme::kSun;
  return stage;
}

Ref<Text> Words(Ref<Object> panel, const std::string& key, std::string name) {
  // An empty key gives an empty text and is not looked up.
  const Ref<Text> text = kit::Label(panel, std::move(name), {.text = key.empty() ? "" : kit::Localized(key)});
  text->Node().Stretch({70, kPictureRoom, 70, kChoiceRoom});
  return text;
}

Ref<Button> Choice(Ref<Object> panel, std::string name, ChoiceLook look) {
  constexpr float kSpacing = 30;
  // The first call makes the row and later calls find it by name, so no other object in the panel
  // may be called "Choices". The row reaches 130 + 68 = 198 above the foot, inside `kChoiceRoom`.
  Ref<Object> row = panel->Find("Choices");
  if (!row) {
    row = kit::Group(panel, "Choices", {.at = {0, 130}, .size = {panel->size.x, 136}, .anchor = anchor::kBottom});
    row->Add<LineLayout>(Axis::Horizontal, kSpacing);
  }
  return kit::Button(
      row, std::move(name),
      {.label = kit::Localized(look.label), .icon = look.icon, .color = look.color, .size = {look.width, 136}});
}

// Needs the "Dim" sheet that the dialog brings, so call it after `kit::Popup`. The sheet is
// renamed, so a second call on the same root would not find it.
Ref<Button> BackgroundButton(Ref<Object> root) {
  const Ref<Object> sheet = root->Find("Dim");
  sheet->name = "bgButton";
  const Ref<Button> button = sheet->Add<Button>();
  button->showsPress = false;
  return button;
}

}  // namespace pelmora::popup

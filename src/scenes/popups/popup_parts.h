#pragma once

#include "scenes/kit/dialog.h"

/// What most popups are made of, from the top: a picture, a few words and a row of buttons.
namespace pelmora::popup {

/// The room that `Picture` takes, with the ribbon above it.
constexpr float kPictureRoom = 480;
/// The room that `Choice` takes at the panel's foot.
constexpr float kChoiceRoom = 220;
/// A panel with a picture, three lines of text and buttons.
constexpr float kHeight = 880;

/// A soft disc under the ribbon, for a picture to stand on.
Ref<Object> Stage(Ref<Object> panel, Color color);
/// A sprite on a stage.
Ref<Image> Picture(Ref<Object> panel, const std::string& sprite, Color color);
/// The same with turning rays, for something won.
Ref<Object> ShiningStage(Ref<Object> panel);

/// Fills the room between the picture and the buttons.
Ref<Text> Words(Ref<Object> panel, const std::string& key, std::string name = "Text");

struct ChoiceLook {
  /// A key of the localisation table.
  std::string label;
  std::string icon;
  Color color = theme::kTeal;
  float width = 380;
};

/// The next button of the row at the panel's foot. Those that are shown are centred together.
Ref<Button> Choice(Ref<Object> panel, std::string name, ChoiceLook look);

/// Makes the dimmed sheet behind a dialog a button.
Ref<Button> BackgroundButton(Ref<Object> root);

}  // namespace pelmora::popup

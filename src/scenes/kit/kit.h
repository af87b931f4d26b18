#pragma once

#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "scenes/kit/theme.h"

/// The themed parts that every layout is made of. Each is a new child of `parent` whose centre lies `at` from the
/// parent's `anchor` point, with y upward. An icon is named as in assets/art/ui ("home"), or else by its full
/// sprite name ("home/gift").
namespace pelmora::kit {

/// The localisation table's text for `key`.
std::string Localized(const std::string& key);

/// The colour of text and icons on a ground of `color`.
Color InkOn(Color color);

struct Spot {
  Vec2 at{0, 0};
  Vec2 size{0, 0};
  Vec2 anchor = anchor::kCenter;
};

/// An empty object, to hold others.
Ref<Object> Group(Ref<Object> parent, std::string name, Spot spot = {});
/// An empty object that fills its parent, less the margins.
Ref<Object> Fill(Ref<Object> parent, std::string name, Insets margins = {});

struct StripLook {
  /// From the edge that it lies against.
  float offset = 0;
  float height = 0;
  /// `anchor::kTop` or `anchor::kBottom`.
  Vec2 edge = anchor::kTop;
  float sideMargin = 0;
};

/// An empty object as wide as its parent, less the margins.
Ref<Object> Strip(Ref<Object> parent, std::string name, StripLook look);

struct PlateLook {
  Color color = theme::kCard;
  float radius = theme::kCorner;
  Vec2 at{0, 0};
  /// Zero fills the parent.
  Vec2 size{0, 0};
  Vec2 anchor = anchor::kCenter;
};

/// A flat rounded rectangle.
Ref<Shape> Plate(Ref<Object> parent, std::string name, PlateLook look = {});
/// A plate that lies on the page, with a soft shadow. The plate itself is its child "Face".
Ref<Object> Card(Ref<Object> parent, std::string name, PlateLook look = {});
/// The paper behind a whole scene.
Ref<Object> Backdrop(Ref<Object> root);

struct LabelLook {
  std::string text;
  float fontSize = theme::kBodySize;
  Color color = theme::kInk;
  Align align = Align::Center;
  Vec2 at{0, 0};
  /// Zero fills the parent. A text too large for it shrinks, and at last ends in an ellipsis.
  Vec2 size{0, 0};
  Vec2 anchor = anchor::kCenter;
};

Ref<Text> Label(Ref<Object> parent, std::string name, LabelLook look = {});

struct IconLook {
  /// Empty for an image that gets its sprite later.
  std::string icon;
  Color color = kWhite;
  Vec2 at{0, 0};
  Vec2 size{72, 72};
  Vec2 anchor = anchor::kCenter;
};

/// A sprite that keeps its aspect.
Ref<Image> Icon(Ref<Object> parent, std::string name, IconLook look);

struct ButtonLook {
  std::string label;
  std::string icon;
  /// The label and the icon are white on a strong colour and ink on a light one.
  Color color = theme::kTeal;
  Vec2 at{0, 0};
  Vec2 size{400, 130};
  Vec2 anchor = anchor::kCenter;
  float radius = theme::kCorner;
  /// An icon on a coral tag at the face's right end, inside the button, such as the video that a press plays first.
  std::string tag;
};

/// A button with a darker lower lip. Under its child "Face" are "Icon", "Label" and "Tag", where it has them.
Ref<engine::Button> Button(Ref<Object> parent, std::string name, ButtonLook look);

struct IconButtonLook {
  std::string icon;
  Color color = theme::kCard;
  Vec2 at{0, 0};
  float side = theme::kButtonSide;
  Vec2 anchor = anchor::kCenter;
};

/// A square button that shows only an icon.
Ref<engine::Button> IconButton(Ref<Object> parent, std::string name, IconButtonLook look);

struct BadgeLook {
  std::string text;
  /// Shown instead of a text.
  std::string icon;
  Color color = theme::kCoral;
  Vec2 at{-8, -8};
  Vec2 size{60, 60};
  Vec2 anchor = anchor::kTopRight;
};

/// A small pill with a white rim, by default on its parent's corner. Its child "Label" holds the text.
Ref<Object> Badge(Ref<Object> parent, std::string name, BadgeLook look = {});

/// The sand track of a switch between a few equal choices, as wide as `strip` less `sideMargin` on each side, so that
/// its edges line up with the cards around it at any width.
Ref<Object> SwitchTrack(Ref<Object> strip, float sideMargin);
/// The share of the track that choice `index` of `count` answers on, a little taller than the track.
Ref<Object> SwitchChoice(Ref<Object> track, std::string name, int index, int count);
/// The teal card that marks the chosen choice, across the whole of its share.
Ref<Object> SwitchMark(Ref<Object> choice, std::string name);

/// A track named `name` and the empty fill inside it, which is returned. `look.color` is the fill's.
Ref<Shape> ProgressBar(Ref<Object> parent, std::string name, std::string fillName, PlateLook look);

/// A turning ring that says "wait".
Ref<Object> Spinner(Ref<Object> parent, std::string name, IconLook look = {.color = theme::kTeal});

/// `look.text` is the placeholder.
Ref<engine::TextField> TextField(Ref<Object> parent, std::string name, LabelLook look);

}  // namespace pelmora::kit

/*
 * Creates the themed widgets as small trees of objects. Group and Fill are the two ways to place
 * an object, at a fixed size or stretched over its parent, and the plates, labels, cards and
 * buttons build on them. Most builders return the component or object that a caller is likely to
 * change later, while the inner parts are reached by name. Parts that lie underneath, such as
 * shadows and lips, are created before what covers them. Spin and Caption are the two parts that
 * go on working after the build.
 */
#include "scenes/kit/kit.h"

#include "engine/io/localization.h"

namespace pelmora::kit {
namespace {

constexpr float kLip = 10;
constexpr float kShadowBlur = 28;
constexpr float kShadowDrop = 8;
constexpr float kButtonPadding = 24;
constexpr float kIconGap = 16;
/// Between a button's tag and the edges of its face.
constexpr float kTagInset = 18;

// Turns its object by 330 degrees a second, about 1.1 seconds a turn, on unscaled time. The
// remainder keeps the angle above -360, so it does not grow and lose precision over a long wait.
class Spin : public Component {
 public:
  void Update() override { Node().rotation = std::fmod(Node().rotation - kSpeed * Clock::UnscaledDeltaTime(), 360.f); }

 private:
  static constexpr float kSpeed = 330;
};

/// Centres a button's icon and label as a pair, whatever the label says by now.
class Caption : public Component {
 public:
  Ref<Object> icon;
  Ref<Text> label;
  /// Kept free at the right end, for a tag.
  float endRoom = 0;

  // Works only when the text differs from the last one laid out, so a change to endRoom or to the
  // face's width takes effect with the next new text.
  void LateUpdate() override {
    if (label->text == shown_) return;
    shown_ = label->text;
    const float iconRoom = icon ? icon->size.x + kIconGap : 0;
    // On a 400 by 120 face with a 64.8 icon, iconRoom is 80.8 and the label gets 400 - 48 - 80.8 =
    // 271.2, centred at 40.4.
    label->Node().size.x = Node().Size().x - 2 * kButtonPadding - iconRoom - endRoom;
    label->Node().position.x = (iconRoom - endRoom) / 2;
    if (icon) {
      // The width actually drawn counts here, capped at the label's box for a text that has to
      // shrink. In the same example a text 150 wide puts the icon at -83, so the pair runs from
      // -115.4 to 115.4 with 16 between. A tag's endRoom moves both left by half of itself.
      icon->position.x = -(std::min(label->PreferredSize().x, label->Node().size.x) + kIconGap + endRoom) / 2;
    }
  }

 private:
  std::string shown_;
};

// Only a size of zero on both axes means "fill"; `at` and `anchor` are then ignored.
Ref<Object> GroupOrFill(Ref<Object> parent, std::string name, Spot spot) {
  return spot.size == Vec2(0) ? Fill(parent, std::move(name)) : Group(parent, std::move(name), spot);
}

// Weighs the channels by how bright they look: full yellow scores 0.89 and is light, full green
// 0.59 and is not. InkOn and LipOf share this test, so ink and lip change over at the same colour.
bool IsLight(Color color) { return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b > 0.72f; }

/// Darker and a little warmer, as a shade is under lamplight.
Color LipOf(Color color) { return color * (IsLight(color) ? Color{0.89f, 0.81f, 0.7f} : Color{0.76f, 0.74f, 0.76f}); }

// Must be called before the face is made, so that the shadow lies beneath it. The radius grows
// with the drop, and the negative y moves the shadow down.
void AddShadow(const Ref<Object>& object, float radius) {
  const Ref<Shape> shadow = Plate(object, "Shadow", {.color = theme::kShadow, .radius = radius + kShadowDrop});
  shadow->softness = kShadowBlur;
  shadow->Node().position.y = -kShadowDrop;
}

}  // namespace

Color InkOn(Color color) { return IsLight(color) ? theme::kInk : kWhite; }

std::string Localized(const std::string& key) { return Localization::Get(key); }

Ref<Object> Group(Ref<Object> parent, std::string name, Spot spot) {
  const Ref<Object> object = parent->AddChild(std::move(name));
  object->Place(spot.anchor, spot.at, spot.size);
  return object;
}

Ref<Object> Fill(Ref<Object> parent, std::string name, Insets margins) {
  const Ref<Object> object = parent->AddChild(std::move(name));
  object->Stretch(margins);
  return object;
}

Ref<Object> Strip(Ref<Object> parent, std::string name, StripLook look) {
  // `at` is the strip's centre, hence half the height. An offset of 20 and a height of 100 give
  // -70 against the top and 70 against the bottom. Any edge but kTop counts as the bottom.
  const float y = (look.offset + look.height / 2) * (look.edge == anchor::kTop ? -1 : 1);
  // Once the anchors below span the parent's width, the size's x is a difference from that width,
  // so minus two margins leaves one free on each side. The anchors are set after Group, which
  // places the object by a single anchor.
  const Ref<Object> strip = Group(parent, std::move(name), {.at = {0, y}, .size = {-2 * look.sideMargin, look.height}});
  strip->anchorMin = {0, look.edge.y};
  strip->anchorMax = {1, look.edge.y};
  return strip;
}

Ref<Shape> Plate(Ref<Object> parent, std::string name, PlateLook look) {
  return GroupOrFill(parent, std::move(name), {look.at, look.size, look.anchor})->Add<Shape>(look.color, look.radius);
}

Ref<Object> Card(Ref<Object> parent, std::string name, PlateLook look) {
  // Shadow and face both fill this group, so resizing or stretching the card carries them along.
  const Ref<Object> card = GroupOrFill(parent, std::move(name), {look.at, look.size, look.anchor});
  AddShadow(card, look.radius);
  Plate(card, "Face", {.color = look.color, .radius = look.radius});
  return card;
}

Ref<Object> Backdrop(Ref<Object> root) {
  const Ref<Shape> paper = Plate(root, "Backdrop", {.color = theme::kPaper, .radius = 0});
  paper->bottomColor = Lerp(theme::kPaper, theme::kSand, 0.55f);
  return paper->Node();
}

Ref<Text> Label(Ref<Object> parent, std::string name, LabelLook look) {
  // The lower of the two sizes keeps the minimum from exceeding a font size that is itself below
  // the smallest.
  const TextStyle style{
      .size = look.fontSize, .align = look.align, .minSize = std::min(look.fontSize, theme::kSmallestTextSize)};
  const Ref<Text> text =
      GroupOrFill(parent, std::move(name), {look.at, look.size, look.anchor})->Add<Text>(std::move(look.text), style);
  text->color = look.color;
  return text;
}

Ref<Image> Icon(Ref<Object> parent, std::string name, IconLook look) {
  Sprite sprite;
  // A name without a slash gets the "ui/" folder: "home" becomes "ui/home", while "home/gift" is
  // used as it is. An empty name leaves the sprite blank for the caller to set.
  if (!look.icon.empty())
    sprite = Sprites::Get(look.icon.find('/') == std::string::npos ? "ui/" + look.icon : look.icon);
  const Ref<Image> image =
      Group(parent, std::move(name), {look.at, look.size, look.anchor})->Add<Image>(sprite, Image::Fit::Contain);
  image->color = look.color;
  return image;
}

// The lip starts 10 below the top and the face ends 10 above the bottom, so a 10 pixel edge of the
// lip shows underneath. Icon, label and tag hang on the face and are measured against its height,
// not the button's.
Ref<engine::Button> Button(Ref<Object> parent, std::string name, ButtonLook look) {
  const Ref<Object> button = Group(parent, std::move(name), {look.at, look.size, look.anchor});
  AddShadow(button, look.radius);
  Plate(button, "Lip", {.color = LipOf(look.color), .radius = look.radius})->Node().Stretch({.top = kLip});
  const Ref<Shape> face = Plate(button, "Face", {.color = Lerp(look.color, kWhite, 0.1f), .radius = look.radius});
  face->bottomColor = look.color;
  face->Node().Stretch({.bottom = kLip});

  const Color ink = InkOn(look.color);
  const Vec2 faceSize = look.size - Vec2(0, kLip);
  Ref<Image> icon;
  if (!look.icon.empty()) {
    const float side = std::min(faceSize.x, faceSize.y) * (look.label.empty() ? 0.64f : 0.54f);
    icon = Icon(face->Node(), "Icon", {.icon = look.icon, .color = ink, .size = Vec2(side)});
  }
  // A button with neither label nor icon still gets an empty label, so its text can be set later.
  // The tag is made only in here, so a button with just an icon has none. look.label is moved away
  // below and must not be read after that.
  if (!look.label.empty() || !icon) {
    const Ref<Text> label = Label(face->Node(), "Label",
                                  {.text = std::move(look.label),
                                   .fontSize = theme::kButtonTextSize,
                                   .color = ink,
                                   .size = faceSize - Vec2(2 * kButtonPadding, 0)});
    label->style.wraps = false;
    float endRoom = 0;
    if (!look.tag.empty()) {
      // On a face 120 high the tag is 84 square with its centre 60 from the right end, which
      // leaves 18 around it. It then reserves 84 + 18 = 102 for endRoom.
      const float side = faceSize.y - 2 * kTagInset;
      const Ref<Object> tag = Plate(face->Node(), "Tag",
                                    {.color = theme::kCoral,
                                     .radius = side / 3,
                                     .at = {-kTagInset - side / 2, 0},
                                     .size = Vec2(side),
                                     .anchor = anchor::kRight})
                                  ->Node();
      Icon(tag, "Icon", {.icon = look.tag, .color = kWhite, .size = Vec2(side * 0.62f)});
      endRoom = side + kTagInset;
    }
    // A label alone needs no Caption: its box is already centred on the face.
    if (icon || endRoom > 0) {
      const Ref<Caption> caption = face->Node().Add<Caption>();
      if (icon) caption->icon = icon->Node();
      caption->label = label;
      caption->endRoom = endRoom;
    }
  }
  return button->Add<engine::Button>();
}

// With no label the icon takes 0.64 of the face's shorter side, which is the height because of the
// lip: a side of 120 gives 0.64 * 110, about 70.
Ref<engine::Button> IconButton(Ref<Object> parent, std::string name, IconButtonLook look) {
  return Button(
      parent, std::move(name),
      {.icon = look.icon, .color = look.color, .at = look.at, .size = Vec2(look.side), .anchor = look.anchor});
}

Ref<Object> Badge(Ref<Object> parent, std::string name, BadgeLook look) {
  constexpr float kRim = 5;
  const Ref<Object> badge = Group(parent, std::move(name), {look.at, look.size, look.anchor});
  badge->Add<Shape>(kWhite, Shape::kRound);
  Plate(badge, "Face", {.color = look.color, .radius = Shape::kRound})->Node().Stretch({kRim, kRim, kRim, kRim});
  if (look.icon.empty()) {
    // This replaces the whole style, so the alignment and minimum size that Label chose go back to
    // the TextStyle defaults.
    Label(badge, "Label", {.text = look.text, .fontSize = theme::kSmallestTextSize, .color = InkOn(look.color)})
        ->style = {.size = theme::kSmallestTextSize, .wraps = false};
  } else {
    Icon(badge, "Icon", {.icon = look.icon, .color = InkOn(look.color), .size = Vec2(look.size.y * 0.6f)});
  }
  return badge;
}

Ref<Shape> ProgressBar(Ref<Object> parent, std::string name, std::string fillName, PlateLook look) {
  // The caller's colour is meant for the fill, so it is taken out and sand left in its place
  // before `look` is used for the track.
  const Color color = std::exchange(look.color, theme::kSand);
  look.radius = Shape::kRound;
  const Ref<Shape> fill = Plate(Plate(parent, std::move(name), look)->Node(), std::move(fillName),
                                {.color = Lerp(color, kWhite, 0.2f), .radius = Shape::kRound});
  fill->bottomColor = color;
  // The fill's plate covers the whole track from the start; progress is shown by raising
  // fillAmount from 0, not by resizing it.
  fill->fillAmount = 0;
  return fill;
}

namespace {
constexpr float kTrackHeight = 100;
constexpr float kMarkHeight = 84;
/// Between a mark and the track's rounded end.
constexpr float kTrackPadding = (kTrackHeight - kMarkHeight) / 2;
}  // namespace

Ref<Object> SwitchTrack(Ref<Object> strip, float sideMargin) {
  // Reads the strip's height, so the strip has to be sized first. A strip of 140 leaves 20 above
  // and below the track.
  const float cut = (strip->Size().y - kTrackHeight) / 2;
  const Ref<Shape> track = Plate(strip, "Track", {.color = theme::kSand, .radius = Shape::kRound});
  track->Node().Stretch({.left = sideMargin, .top = cut, .right = sideMargin, .bottom = cut});
  return track->Node();
}

// `count` must be above zero. Choice 1 of 3 spans the anchors 1/3 to 2/3, and only the first and
// last give up 8 pixels, at the track's rounded ends. The negative insets reach 10 past the track
// on both sides, 120 high in all.
Ref<Object> SwitchChoice(Ref<Object> track, std::string name, int index, int count) {
  constexpr float kReach = 20;
  const Ref<Object> choice = Fill(track, std::move(name),
                                  {.left = index == 0 ? kTrackPadding : 0,
                                   .top = -kReach / 2,
                                   .right = index == count - 1 ? kTrackPadding : 0,
                                   .bottom = -kReach / 2});
  choice->anchorMin.x = static_cast<float>(index) / static_cast<float>(count);
  choice->anchorMax.x = static_cast<float>(index + 1) / static_cast<float>(count);
  return choice;
}

Ref<Object> SwitchMark(Ref<Object> choice, std::string name) {
  const Ref<Object> mark = Card(choice, std::move(name), {.color = theme::kTeal, .radius = kMarkHeight / 2});
  // For a choice 120 high this cuts 18 from top and bottom. As the choice reaches 10 past the
  // track, the mark ends 8 inside it, the same as kTrackPadding at the ends.
  const float cut = (choice->Size().y - kMarkHeight) / 2;
  mark->Stretch({.top = cut, .bottom = cut});
  return mark;
}

Ref<Object> Spinner(Ref<Object> parent, std::string name, IconLook look) {
  look.icon = "spinner";
  const Ref<Object> spinner = Icon(parent, std::move(name), look)->Node();
  spinner->Add<Spin>();
  return spinner;
}

// The placeholder and the typed text are two lines in the same well, told apart by colour and by
// the placeholder's indent of 20.
Ref<engine::TextField> TextField(Ref<Object> parent, std::string name, LabelLook look) {
  constexpr Insets kMargins{.left = 36, .right = 36};
  constexpr float kCaretWidth = 4;
  // The caret of an empty field blinks at the start of the line, so the placeholder begins just past it.
  constexpr float kCaretRoom = 20;
  const Ref<Object> well =
      Plate(parent, std::move(name), {.at = look.at, .size = look.size, .anchor = look.anchor})->Node();
  Plate(well, "Rim", {.color = theme::kTeal})->stroke = 5;
  const auto line = [&](std::string lineName, std::string text, Color color, float indent) {
    const Ref<Text> label =
        Label(well, std::move(lineName),
              {.text = std::move(text), .fontSize = look.fontSize, .color = color, .align = Align::Start});
    label->Node().Stretch({.left = kMargins.left + indent, .right = kMargins.right});
    label->style.wraps = false;
    return label;
  };
  const Ref<engine::TextField> field = well->Add<engine::TextField>();
  field->placeholder = line("Placeholder", look.text, theme::kMuted.WithAlpha(0.6f), kCaretRoom)->Node();
  field->label = line("Label", "", look.color, 0);
  // A child of the label, so it is measured from where the typed text starts, and the label has to
  // be made first.
  field->caret = Plate(field->label->Node(), "Caret",
                       {.color = theme::kTeal, .size = {kCaretWidth, look.fontSize * 1.2f}, .anchor = anchor::kLeft})
                     ->Node();
  return field;
}

}  // namespace pelmora::kit

/*
 * Builds the settings box, with its three switches, and the rating box, with its row of stars, and
 * registers both. Each builder makes a popup, adds the controls to its main panel and hands them
 * to the box through its fields. What the controls do when pressed is not decided here; only their
 * first look is.
 */
#include "scenes/popups/popup_parts.h"
#include "scenes/popups/popups.h"
#include "screens/popups/dialogue_rate.h"
#include "screens/popups/settings_box.h"

namespace pelmora {
namespace {

/// A row of the settings. Its icon and its label share the name `setting`.
Ref<Button> BuildSwitchRow(Ref<Object> panel, const std::string& setting, int index) {
  // Rows are 168 apart and 144 high, which leaves 24 between them. Row 2 is centred at -196 - 336
  // = -532 and ends 604 below the top, so a panel of 850 keeps 246 under it, enough for the 220 of
  // `kChoiceRoom`.
  constexpr float kKnob = 84;
  const Ref<Object> row =
      kit::Card(panel, "Row", {.at = {0, -196 - 168 * index}, .size = {760, 144}, .anchor = anchor::kTop});
  const Ref<Shape> disc = kit::Plate(
      row, "Disc",
      {.color = theme::kSun, .radius = Shape::kRound, .at = {80, 0}, .size = {96, 96}, .anchor = anchor::kLeft});
  kit::Icon(disc->Node(), "Icon", {.icon = setting, .color = theme::kInk, .size = {58, 58}});
  kit::Label(row, "Label",
             {.text = kit::Localized(setting),
              .fontSize = theme::kButtonTextSize,
              .align = Align::Start,
              .at = {-50, 0},
              .size = {350, 80}});

  // `setting` also names the switch: "sound" gives "soundBtn". One string thus has to be an icon,
  // a localisation key and the start of an object name.
  const Ref<Object> root =
      kit::Group(row, setting + "Btn", {.at = {-122, 0}, .size = {220, 136}, .anchor = anchor::kRight});
  const Ref<SettingToggleButton> toggle = root->Add<SettingToggleButton>();
  toggle->onColor = theme::kTeal;
  toggle->offColor = Color::Hex(0xCFC8D8);
  // The track is 184 by 100 and the knob 84. With its centre at -42 the knob has 8 to spare at the
  // left, above and below. Left and `offColor` together make the switch start as off.
  toggle->buttonBGImage =
      kit::Plate(root, "buttonBGImage",
                 {.color = toggle->offColor, .radius = Shape::kRound, .size = {2 * kKnob + 16, kKnob + 16}});
  toggle->toggleIconRect =
      kit::Card(root, "toggleIconRect", {.radius = kKnob / 2, .at = {-kKnob / 2, 0}, .size = Vec2(kKnob)});
  return root->Add<Button>();
}

void BuildSettingsBox(Ref<Object> root) {
  const auto box = kit::Popup<SettingsBox>(root, {.title = kit::Localized("settings"), .height = 850});
  box->soundBtn = BuildSwitchRow(box->mainPanel, "sound", 0);
  box->musicBtn = BuildSwitchRow(box->mainPanel, "music", 1);
  box->vibrationBtn = BuildSwitchRow(box->mainPanel, "vibration", 2);
  box->btnPrivacy =
      popup::Choice(box->mainPanel, "btnPrivacy", {.label = "privacy_options", .icon = "shield", .width = 560});
  box->homeBtn = kit::CloseButton(box->mainPanel, "homeBtn");
}

void BuildRateBox(Ref<Object> root) {
  constexpr float kStarSide = 144;
  const auto box = kit::Popup<DialogueRate>(root, {.title = kit::Localized("rate_title"), .height = 1020});
  const Ref<Object> panel = box->mainPanel;
  box->reviewInAppController = root->Add<ReviewInAppController>();
  popup::Picture(panel, "home/piece_happy", theme::kCoral);
  // The stars are centred 314 above the foot and reach up to 386, so the words stop at 400 instead
  // of the usual 220.
  popup::Words(panel, "rate_text")->Node().Stretch({70, popup::kPictureRoom, 70, 400});

  // The order counts: the empty star is sprite 0 and the filled one sprite 1.
  box->lstSprStar = {Sprites::Get("ui/star_empty"), Sprites::Get("ui/star")};
  for (int i = 0; i < DialogueRate::kStarCount; ++i) {
    // The image and the button of a star are on one object and share an index in the two lists.
    // The offset `i - 2` centres a row of five, from -288 to 288.
    const Ref<Image> star = box->lstImgStar[i] = kit::Icon(
        panel, fmt::format("lstBtnStar{}", i),
        {.icon = "star_empty", .at = {(i - 2) * kStarSide, 314}, .size = Vec2(kStarSide), .anchor = anchor::kBottom});
    box->lstBtnStar[i] = star->Node().Add<Button>();
  }
  box->btnConfirm = popup::Choice(panel, "btnConfirm", {.label = "rate"});
  box->btnClose = kit::CloseButton(panel, "btnClose");
}

}  // namespace

void RegisterOptionBoxes() {
  Templates::Register(PathPrefabs::SETTINGS_BOX, BuildSettingsBox);
  Templates::Register(PathPrefabs::RATE_GAME_BOX, BuildRateBox);
}

}  // namespace pelmora

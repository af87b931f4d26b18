/*
 * Hands out builders for four service windows, each of which makes its panel from code when its
 * template is built. Three of them put a `ChoiceSheet` on the root and fill its list of choices,
 * so the order in which buttons are pushed is part of the result. The fourth fills the fields of a
 * `ForceUpdateBox` and adds a component that refits the panel when one button is hidden. All
 * heights start from the same button and picture measures, which have to change together.
 */
#include "scenes/services/service_forms.h"

#include "platform/local/choice_sheet.h"
#include "scenes/popups/popup_parts.h"
#include "services/update/force_update_box.h"

namespace pelmora {
namespace {

using kit::Localized;
using platform::ChoiceSheet;

constexpr Vec2 kWideButton{640, 130};
/// From the foot of the panel.
constexpr float kUpperButton = 290, kLowerButton = 130, kButtonsRoom = 380;
/// The height of a panel with `AddMessage`, but for its text.
constexpr float kBareHeight = popup::kPictureRoom + kButtonsRoom;

/// A picture under the dialog's title, and a text between that and two wide buttons.
Ref<Text> AddMessage(const Ref<Object>& panel, const char* sprite, const std::string& key) {
  popup::Picture(panel, sprite, theme::kTeal);
  const Ref<Text> text = popup::Words(panel, key, "txtContent");
  // The insets add up to `kBareHeight`, so the text is left exactly the height a caller adds to
  // that. With 340 added, the panel is `kPictureRoom` + 380 + 340 high and the text gets 340.
  text->Node().Stretch({70, popup::kPictureRoom, 70, kButtonsRoom});
  return text;
}

Ref<Button> AddWideButton(const Ref<Object>& panel, const char* name, const std::string& key, Color color, float y) {
  return kit::Button(
      panel, name,
      {.label = Localized(key), .color = color, .at = {0, y}, .size = kWideButton, .anchor = anchor::kBottom});
}

Ref<ChoiceSheet> AddSheet(const Ref<Object>& root) {
  root->Add<Canvas>(CanvasLayer::Overlay);
  return root->Add<ChoiceSheet>();
}

/// `texts` starts the keys of its four texts.
void BuildConsentSheet(const Ref<Object>& root, const std::string& texts, float textHeight) {
  const Ref<ChoiceSheet> sheet = AddSheet(root);
  const Ref<Object> panel =
      kit::Dialog(root, {.title = Localized(texts + "_title"), .height = kBareHeight + textHeight});
  AddMessage(panel, "home/shield", texts + "_text");
  sheet->choices = {AddWideButton(panel, "consentAccept", texts + "_accept", theme::kTeal, kUpperButton),
                    AddWideButton(panel, "consentDecline", texts + "_decline", theme::kCard, kLowerButton)};
  // Marks are pushed in the order of the choices, so `marks[i]` sits on `choices[i]`.
  for (const Ref<Button>& choice : sheet->choices) {
    sheet->marks.push_back(kit::Badge(choice->Node(), "Chosen", {.icon = "check"}));
  }
}

void BuildReviewSheet(Ref<Object> root) {
  constexpr int kStars = 5;
  constexpr float kStarPitch = 146;
  const Ref<ChoiceSheet> sheet = AddSheet(root);
  const Ref<Object> panel = kit::Dialog(root, {.title = Localized("review_title"), .height = 660});
  kit::Label(panel, "txtContent", {.text = Localized("review_text"), .at = {0, 160}, .size = {720, 130}});
  // The button that puts it off goes in first and takes index 0. The stars follow from index 1, so
  // a choice's index equals its number of stars.
  sheet->choices = {AddWideButton(panel, "reviewLater", "review_later", theme::kCard, kLowerButton)};
  for (int stars = 1; stars <= kStars; ++stars) {
    // Centres the row on the panel: the five stars stand at x = -292, -146, 0, 146 and 292.
    const Vec2 at{(static_cast<float>(stars) - (kStars + 1) / 2.f) * kStarPitch, 0};
    const Ref<Image> star =
        kit::Icon(panel, fmt::format("reviewStar{}", stars), {.icon = "star", .at = at, .size = {130, 130}});
    sheet->choices.push_back(star->Node().Add<Button>());
  }
}

/// Without its second button the panel gives up that button's row, and the first takes the lower place, so that no
/// empty band is left between the words and the button.
class FitToButtons : public Component {
 public:
  Ref<Object> first, second;
  Ref<Object> words;
  float fullHeight = 0;

  // Works out both layouts from `fullHeight` and the constants, not from the current size, so
  // repeated calls don't add up and the second button may come and go. For one button the panel
  // and the text's lower inset both lose 290 - 130 = 160, which leaves the text as high as before.
  void LateUpdate() override {
    constexpr float kRow = kUpperButton - kLowerButton;
    const bool isPair = second->IsActiveSelf();
    Node().size.y = fullHeight - (isPair ? 0 : kRow);
    first->position.y = isPair ? kUpperButton : kLowerButton;
    words->Stretch({70, popup::kPictureRoom, 70, kButtonsRoom - (isPair ? 0 : kRow)});
  }
};

void BuildForceUpdateBox(Ref<Object> root) {
  constexpr float kTextHeight = 200;
  const Ref<ForceUpdateBox> box =
      kit::Popup<ForceUpdateBox>(root, {.title = Localized("update_title"), .height = kBareHeight + kTextHeight});
  box->txtContent = AddMessage(box->mainPanel, "home/update", "");
  box->btnUpdate = AddWideButton(box->mainPanel, "btnUpdate", "update_now", theme::kTeal, kUpperButton);
  box->btnNoThanks = AddWideButton(box->mainPanel, "btnNoThanks", "update_later", theme::kCard, kLowerButton);
  const Ref<FitToButtons> fit = box->mainPanel->Add<FitToButtons>();
  fit->first = box->btnUpdate->Node();
  fit->second = box->btnNoThanks->Node();
  fit->words = box->txtContent->Node();
  // Has to equal the height given to the popup above, since `FitToButtons` overwrites the panel's
  // height with it.
  fit->fullHeight = kBareHeight + kTextHeight;
}

}  // namespace

void RegisterServiceForms() {
  Templates::Register(ChoiceSheet::kConsentForm, [](Ref<Object> root) { BuildConsentSheet(root, "consent", 340); });
  Templates::Register(ChoiceSheet::kPrivacyOptions, [](Ref<Object> root) { BuildConsentSheet(root, "privacy", 200); });
  Templates::Register(ChoiceSheet::kReview, BuildReviewSheet);
  Templates::Register(ForceUpdateBox::kPath, BuildForceUpdateBox);
}

}  // namespace pelmora

/*
 * Builds the boxes that tell or ask one thing and registers each under its resource path. Most
 * start from `kit::Popup`, which supplies the panel and the title, and then add a picture, words
 * and choices; the waiting box is put together by hand, since it also has a small form and a card
 * that changes height. The builders fill in the fields of the box component. Some of those objects
 * are found again by name, so the names given by the shared helpers matter here.
 */
#include "scenes/popups/popup_parts.h"
#include "scenes/popups/popups.h"
#include "screens/home/small_boxes.h"
#include "screens/popups/confirm_box.h"
#include "screens/popups/connection_boxes.h"
#include "screens/popups/waiting_box.h"

namespace pelmora {
namespace {

/// The text of that name under `object`, named anew after the field that will hold it.
Ref<Text> TakeText(Object& object, std::string_view name, std::string field) {
  // The object must exist, as the result is used unchecked. Once renamed it no longer answers to
  // the old name, so take each text only once.
  const Ref<Object> found = object.Find(name);
  found->name = std::move(field);
  return found->Get<Text>();
}

void BuildConfirmBox(Ref<Object> root) {
  const Ref<ConfirmBox> box = kit::Popup<ConfirmBox>(root, {.title = kit::Localized("notice"), .height = 600});
  const Ref<Object> panel = box->mainPanel;
  box->titleText = TakeText(*panel, "Title", "titleText");
  box->messegerText = kit::Label(panel, "messegerText", {.fontSize = theme::kButtonTextSize});
  // With no picture in this box, the message starts right under the header and ends above the
  // buttons.
  box->messegerText->Node().Stretch({70, kit::kDialogHeader, 70, popup::kChoiceRoom});
  box->noBtn = popup::Choice(panel, "noBtn", {.label = "no", .color = theme::kCard, .width = 340});
  box->yesBtn = popup::Choice(panel, "yesBtn", {.label = "ok", .width = 340});
  box->textNo = TakeText(box->noBtn->Node(), "Label", "textNo");
  box->textYes = TakeText(box->yesBtn->Node(), "Label", "textYes");
  box->closeBtn = kit::CloseButton(panel, "closeBtn");
}

/// The waiting card grows at its foot to hold the cancel button whenever that is shown.
class RoomForCancel : public Component {
 public:
  // The card is 480 high without the button and 480 + 170 = 650 with it.
  static constexpr float kBodyHeight = 480, kFootHeight = 170;
  Ref<Object> cancel;

  // The height is worked out anew on every update, so whoever shows or hides the button need not
  // tell the card. `cancel` has to be set before the first update.
  void LateUpdate() override { Node().size.y = kBodyHeight + (cancel->IsActiveSelf() ? kFootHeight : 0); }
};

void BuildWaitingBox(Ref<Object> root) {
  // Over any stack of popups.
  constexpr int kOrder = 900;
  root->Add<Canvas>(CanvasLayer::Popup, kOrder);
  root->Add<Blocker>();
  const Ref<WaitingBox> box = root->Add<WaitingBox>();

  // `main` and `minimise` are siblings under the root, so either can be shown without the other.
  box->main = kit::Fill(root, "main");
  const Ref<Object> panel = kit::Dialog(box->main, {.height = RoomForCancel::kBodyHeight, .width = 640});
  // The spinner and the words keep to the top, whatever the card's height.
  const Ref<Object> body = kit::Group(
      panel, "Body",
      {.at = {0, -RoomForCancel::kBodyHeight / 2}, .size = {640, RoomForCancel::kBodyHeight}, .anchor = anchor::kTop});
  kit::Spinner(body, "Spinner", {.color = theme::kTeal, .at = {0, 40}, .size = {290, 290}});
  // Shares the spinner's centre and, at 130 across, stands well inside its 290.
  kit::Icon(body, "Mascot", {.icon = "home/piece_happy", .at = {0, 40}, .size = {130, 130}});
  box->msgText = kit::Label(body, "msgText", {.at = {0, -156}, .size = {560, 100}});
  box->cancelButton = kit::Button(
      panel, "cancelButton",
      {.label = kit::Localized("cancel"), .color = theme::kCard, .at = {0, 130}, .anchor = anchor::kBottom});
  // Hidden at first, which agrees with the height of 480 that the dialog was given above.
  box->cancelButton->Node().SetActive(false);
  // It sits on the panel because it changes the size of its own node.
  panel->Add<RoomForCancel>()->cancel = box->cancelButton->Node();

  box->minimise = kit::Card(root, "minimise", {.color = theme::kInk, .radius = 90, .size = {180, 180}});
  kit::Spinner(box->minimise, "Spinner", {.color = theme::kSun, .size = {120, 120}});
  box->minimise->SetActive(false);
}

/// A box about the connection, with its one button.
template <class Box>
Builder ConnectionBox(Ref<Button> Box::*button, const char* buttonName, const char* title, const char* words) {
  // The builder runs after this function has returned, so it captures copies. For the names and
  // keys only the pointers are copied: pass string literals or other text that lives as long as
  // the registration.
  return [=](Ref<Object> root) {
    const Ref<Box> box =
        kit::Popup<Box>(root, {.title = kit::Localized(title), .height = popup::kHeight, .color = theme::kCoral});
    popup::Picture(box->mainPanel, "home/cloud_offline", theme::kSky);
    popup::Words(box->mainPanel, words);
    (*box).*button = popup::Choice(box->mainPanel, buttonName, {.label = "ok"});
    // It waits for `Show`, which may decline.
    root->SetActive(false);
  };
}

/// The connection box, whose words and picture follow what failed.
void BuildFailConnectionBox(Ref<Object> root) {
  // The returned builder is called at once on the same root. It adds the `FailConnectionBox` that
  // is fetched below, and leaves the root inactive.
  ConnectionBox(&FailConnectionBox::closePopupFailConnect, "closePopupFailConnect", "connection_failed_title",
                "connection_failed_text")(root);
  const Ref<FailConnectionBox> box = root->Get<FailConnectionBox>();
  // These names come from elsewhere: "Title" from `kit::Popup`, "Text" is the default name in
  // `popup::Words`, and "Picture" is set by `popup::Picture`. Renaming one there breaks the lookup
  // here.
  box->titleText = root->Find("Title")->Get<Text>();
  box->messageText = box->mainPanel->Find("Text")->Get<Text>();
  box->picture = box->mainPanel->Find("Picture")->Get<Image>();
}

void BuildTrackingBox(Ref<Object> root) {
  const auto box = kit::Popup<TrackingBox>(root, {.title = kit::Localized("tracking_title"), .height = popup::kHeight});
  popup::Picture(box->mainPanel, "home/shield", theme::kTeal);
  popup::Words(box->mainPanel, "tracking_text");
  box->noTrackingBtn = popup::Choice(box->mainPanel, "noTrackingBtn", {.label = "no_thanks", .color = theme::kCard});
  box->yesTrackingBtn = popup::Choice(box->mainPanel, "yesTrackingBtn", {.label = "allow"});
}

void BuildWinBox(Ref<Object> root) {
  const auto box = kit::Popup<WinBox>(root, {.title = kit::Localized("win_title"), .height = popup::kHeight});
  // The rosette is added after the stage's glow and so is drawn in front of it.
  kit::Icon(popup::ShiningStage(box->mainPanel), "Picture", {.icon = "home/rosette", .size = {320, 320}});
  popup::Words(box->mainPanel, "win_text");
  box->nextLevelBtn = popup::Choice(box->mainPanel, "nextLevelBtn", {.label = "next", .icon = "next"});
}

}  // namespace

void RegisterMessageBoxes() {
  Templates::Register(PathPrefabs::CONFIRM_POPUP, BuildConfirmBox);
  Templates::Register(PathPrefabs::WAITING_BOX, BuildWaitingBox);
  Templates::Register(PathPrefabs::FAIL_CONNECTION_BOX, BuildFailConnectionBox);
  // `ConnectionBox` is called here already, but only to make the builder; the box itself is built
  // when that builder runs.
  Templates::Register(PathPrefabs::NO_INTERNET_BOX,
                      ConnectionBox(&NoInternetBox::okButton, "okButton", "no_internet_title", "no_internet_text"));
  Templates::Register(PathPrefabs::TRACKING_BOX, BuildTrackingBox);
  Templates::Register(PathPrefabs::WIN_BOX, BuildWinBox);
}

}  // namespace pelmora

/*
 * Builds the popups of the jigsaw event: a notice, an invitation and the board of covers.
 * `EventPopup` gives the three the same title, colour and close button; the builder then adds
 * pictures, words and buttons to the main panel and stores those the box works with in its fields.
 * `RegisterEventBoxes` ties the builders to their paths.
 */
#include "scenes/popups/popup_parts.h"
#include "scenes/popups/popups.h"
#include "screens/home/event_popups.h"
#include "screens/home/jigsaw_event_ui.h"

namespace pelmora {
namespace {

constexpr Color kEventColor = Color::Hex(0x8468C4);

// `Box` needs a `closeButton` field besides what `kit::Popup` asks of it. The main panel exists as
// soon as `kit::Popup` returns, so callers can add to it at once.
template <class Box>
Ref<Box> EventPopup(Ref<Object> root, float height) {
  const Ref<Box> box =
      kit::Popup<Box>(root, {.title = kit::Localized("jigsaw_event"), .height = height, .color = kEventColor});
  box->closeButton = kit::CloseButton(box->mainPanel, "closeButton");
  return box;
}

// `top` is the distance from the panel's top to the picture itself; the white frame reaches 12
// further on each side. With 124 and 330 the centre lies at -289 and the picture starts at -124.
Ref<Object> BuildEventPicture(Ref<Object> panel, float top, float side) {
  const Ref<Object> frame =
      kit::Card(panel, "Frame", {.at = {0, -top - side / 2}, .size = Vec2(side + 24), .anchor = anchor::kTop});
  kit::Icon(frame, "Picture", {.icon = "home/event_picture", .size = Vec2(side)})->cornerRadius = 26;
  return frame;
}

void BuildBlockPopup(Ref<Object> root) {
  const auto box = EventPopup<PopupBlockEvent>(root, 720);
  box->bgButton = popup::BackgroundButton(root);
  popup::Picture(box->mainPanel, "home/piece_asleep", kEventColor);
  // There is no row of choices here, so the words may reach down to 60 above the foot. That leaves
  // them 720 - 480 - 60 = 180 of height.
  popup::Words(box->mainPanel, "event_locked_text")->Node().Stretch({70, popup::kPictureRoom, 70, 60});
}

void BuildInvitation(Ref<Object> root) {
  const auto box = EventPopup<PopupInviteJigsaw>(root, popup::kHeight);
  box->bgButton = popup::BackgroundButton(root);
  BuildEventPicture(box->mainPanel, 124, 330)->rotation = -4;
  popup::Words(box->mainPanel, "event_invite_text");
  box->joinButton = popup::Choice(box->mainPanel, "joinButton", {.label = "join"});
}

// Covers are numbered row by row from the top left, two to a row. With a side of 360, index 0 is
// centred at (-180, 180) and index 3 at (180, -180). Each plate is 2 smaller than its cell, which
// leaves a thin gap between neighbours.
Ref<JigsawSelectLevelPiece> BuildCover(Ref<Object> frame, int index, float side) {
  const int column = index % 2, row = index / 2;
  const Vec2 at = Vec2(column - 0.5f, 0.5f - row) * side;
  const Ref<Shape> plate =
      kit::Plate(frame, fmt::format("Cover {}", index + 1),
                 {.color = Lerp(kEventColor, kWhite, 0.55f), .radius = 26, .at = at, .size = Vec2(side - 2)});
  plate->bottomColor = Lerp(kEventColor, kWhite, 0.3f);
  Object& root = plate->Node();
  // A cover keeps its full colours even while its button is disabled.
  root.Add<Button>()->dimsWhenDisabled = false;
  kit::Icon(root, "Pattern", {.icon = "puzzle", .color = kWhite.WithAlpha(0.25f), .size = Vec2(side * 0.8f)});

  const Ref<JigsawSelectLevelPiece> piece = root.Add<JigsawSelectLevelPiece>();
  piece->lockObj = kit::Icon(root, "lockObj", {.icon = "lock", .color = theme::kInk, .size = {96, 96}})->Node();
  piece->progressPanelObj = kit::Card(root, "progressPanelObj", {.radius = 42, .size = {230, 84}});
  piece->progressLevelText =
      kit::Label(piece->progressPanelObj, "progressLevelText", {.text = kit::Localized("up_next")});
  piece->SetState(index == 0 ? JigsawSelectLevelPiece::State::Current : JigsawSelectLevelPiece::State::Locked);
  return piece;
}

void BuildEventBoard(Ref<Object> root) {
  constexpr float kPictureSide = 720;
  const auto box = EventPopup<JigsawEventUI>(root, 1240);
  const Ref<Object> panel = box->mainPanel;
  box->timeLeftText = kit::Label(panel, "timeLeftText",
                                 {.text = kit::Localized("event_limited"),
                                  .color = theme::kMuted,
                                  .at = {0, -134},
                                  .size = {700, 60},
                                  .anchor = anchor::kTop});
  const Ref<Object> frame = BuildEventPicture(panel, 200, kPictureSide);
  // Two columns of 360 fill the picture's 720. The grid suits four pieces: an index of 4 would
  // start a third row, below the picture.
  for (int i = 0; i < JigsawEventUI::EVENT_MAX_PIECES; ++i) {
    box->allJigsawPieces.push_back(BuildCover(frame, i, kPictureSide / 2));
  }
  // Centred on the frame's lower edge, so half of it hangs over. It is added after the covers to
  // lie on top of them.
  const Ref<Object> count =
      kit::Card(frame, "Count", {.color = theme::kSun, .radius = 42, .size = {190, 84}, .anchor = anchor::kBottom});
  box->unlockCountText = kit::Label(count, "unlockCountText", {.fontSize = theme::kButtonTextSize});
  box->playButton = popup::Choice(panel, "playButton", {.label = "play", .icon = "play"});
  // `Choice` returns only the button, so its label is looked up among the children.
  box->playButtonText = box->playButton->Node().GetInChildren<Text>();
}

}  // namespace

void RegisterEventBoxes() {
  Templates::Register(PathPrefabs::BLOCK_EVENT_UI, BuildBlockPopup);
  Templates::Register(PathPrefabs::INVITE_JIGSAW_EVENT_UI, BuildInvitation);
  Templates::Register(JigsawEventUI::kPath, BuildEventBoard);
}

}  // namespace pelmora

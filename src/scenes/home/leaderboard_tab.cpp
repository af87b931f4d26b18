/*
 * Builds the ranking tab, the popup for changing one's name and a small player card, and leaves
 * their contents to the components it attaches. Down the tab, the switches and the podium are
 * placed from the top, the player's own row from the bottom, and the well between them takes the
 * height that remains. Podium steps, list rows, the own row and the player card each end in a
 * LeaderboardElementUI, so one kind of view covers them all. The well holds the scrolling list and
 * also a note with open places, both gathered under emptyNote.
 */
#include "scenes/home/leaderboard_tab.h"

#include "online/leaderboard/leader_board_ui.h"
#include "online/leaderboard/popup_rename.h"
#include "scenes/kit/dialog.h"

namespace pelmora {
namespace {

using kit::Localized;

constexpr float kMargin = 28;
constexpr float kSwitchesHeight = 120;
// From the tab's top, the podium runs from 128 to 684 and the well starts a gap later, at 704.
// From the bottom, the own row takes 20 to 180 and the well ends at 200.
constexpr float kPodiumTop = kSwitchesHeight + 8;
constexpr float kPodiumHeight = 556;
constexpr float kOwnRowHeight = 160;
// Shared by the scrolling cells and the open places, so that both have the same pitch.
constexpr float kRowHeight = 116;
constexpr float kGap = 20;
/// Between the ranking's well and its rows.
constexpr float kListPadding = 12;
constexpr Vec2 kFlagSize{60, 42};

// `x` is the offset from the podium's middle, and `height` is that of the block alone, without the
// name and the portrait above it. Neighbours stand 328 apart and blocks are 308 wide, which leaves
// 20 between them.
struct Step {
  float x, height, avatarSide;
  Color color;
};

/// First place first.
constexpr Step kSteps[] = {
    {0, 190, 190, theme::kSun},
    {-328, 154, 160, Color::Hex(0xC3CCDE)},
    {328, 128, 160, Color::Hex(0xE5A878)},
};

Ref<Text> Line(Ref<Object> parent, std::string name, kit::LabelLook look) {
  const Ref<Text> text = kit::Label(parent, std::move(name), std::move(look));
  // The rows and pills have no height for a second line.
  text->style.wraps = false;
  return text;
}

/// A round portrait in a rim. Until it comes, or when it never does, a plain figure shows in its place.
Ref<Image> Avatar(Ref<Object> parent, std::string name, kit::Spot spot, Color rim) {
  const Ref<Object> frame = kit::Group(parent, "Portrait", spot);
  // For a spot of 120 the portrait is 108 wide, which leaves a rim of 6 all round, and the ground
  // behind it is 106, so that it stays within the portrait's edge. The radius below is half the
  // portrait's width, 54, and gives a circle only if the spot is square.
  const Vec2 inner = spot.size * 0.9f;
  frame->Add<Shape>(rim, Shape::kRound);
  kit::Plate(frame, "Ground", {.color = theme::kSand, .radius = Shape::kRound, .size = inner - Vec2(2)});
  kit::Icon(frame, "Figure", {.icon = "person", .size = spot.size * 0.56f});
  const Ref<Image> image = kit::Icon(frame, std::move(name), {.size = inner});
  image->fit = Image::Fit::Cover;
  image->cornerRadius = inner.x / 2;
  return image;
}

/// On the corner of a portrait.
Ref<Image> Flag(const Ref<Image>& avatar, float scale) {
  // A child of the picture itself, so it keeps to that corner wherever the portrait stands. At a
  // scale of 0.7 the flag is 42 by 29.4.
  return kit::Icon(avatar->Node(), "countryFlagImage",
                   {.at = Vec2(-14, 20) * scale, .size = kFlagSize * scale, .anchor = anchor::kBottomRight});
}

Ref<Text> Points(Ref<Object> parent, kit::Spot spot, Color ground, std::string text) {
  // The look is filled by position, so this line depends on its fields keeping the order colour,
  // radius, place, size and anchor.
  const Ref<Object> pill =
      kit::Plate(parent, "Points", {ground, Shape::kRound, spot.at, spot.size, spot.anchor})->Node();
  Line(pill, "Unit",
       {.text = Localized("leaderboard_iq"),
        .fontSize = theme::kSmallestTextSize,
        .color = theme::kTeal,
        .at = {46, 0},
        .size = {60, spot.size.y},
        .anchor = anchor::kLeft});
  const Ref<Text> points = Line(pill, "pointText", {.text = std::move(text)});
  // The number gets what the unit leaves free: 204 - 72 - 18 = 114 in a pill 204 wide.
  points->Node().Stretch({.left = 72, .right = 18});
  return points;
}

void BuildSwitches(Ref<Object> tab, LeaderBoardUI& ui) {
  const Ref<Object> strip = kit::Strip(tab, "Switches", {.height = kSwitchesHeight});
  const Ref<Object> track = kit::SwitchTrack(strip, kMargin);
  const auto listSwitch = [&](const char* name, const char* key, int index, bool isChosen) {
    const Ref<Object> root = kit::SwitchChoice(track, name, index, 2);
    // Made before the label, so that the words lie on the mark and not under it.
    if (isChosen) kit::SwitchMark(root, "Chosen");
    Line(root, "Label",
         {.text = Localized(key), .fontSize = theme::kButtonTextSize, .color = isChosen ? kWhite : theme::kMuted});
    return root->Add<Button>();
  };
  ui.onWorld = listSwitch("onWorld", "leaderboard_world", 0, true);
  ui.onArea = listSwitch("onArea", "leaderboard_area", 1, false);
}

// `place` counts from zero and indexes kSteps; the figure shown is one more.
Ref<LeaderboardElementUI> BuildStep(Ref<Object> podium, int place) {
  constexpr float kWidth = 308, kBase = 20, kNameRoom = 62;
  const Step& step = kSteps[place];
  // The column has no height, so its middle is also its foot, and each `y` below is simply a
  // height above that foot.
  const Ref<Object> column = kit::Group(podium, fmt::format("Podium {}", place + 1),
                                        {.at = {step.x, kBase}, .size = {kWidth, 0}, .anchor = anchor::kBottom});
  const Ref<LeaderboardElementUI> view = column->Add<LeaderboardElementUI>();

  const Ref<Shape> block = kit::Plate(column, "Block",
                                      {.color = Lerp(step.color, kWhite, 0.3f),
                                       .radius = 24,
                                       .at = {0, step.height / 2},
                                       .size = {kWidth, step.height}});
  block->bottomColor = step.color;
  const float middle = step.height / 2 + 6;
  view->pointText = Points(column, {.at = {38, middle}, .size = {196, 64}}, kWhite.WithAlpha(0.85f), "–");
  view->rankingText =
      Line(column, "rankingText",
           {.text = std::to_string(place + 1), .fontSize = 84, .at = {-106, middle}, .size = {80, 100}});
  view->displayNameText = Line(column, "displayNameText",
                               {.text = Localized("leaderboard_open_place"),
                                .fontSize = 36,
                                .at = {0, step.height + kNameRoom / 2},
                                .size = {kWidth, kNameRoom}});

  // The upper edge of the portrait. For first place it is 190 + 62 + 190 = 442; the crown, centred
  // 32 higher and 87 tall, reaches 517.5, or 537.5 with the base of 20, which still fits the
  // podium's 556. A taller step or portrait must keep within that.
  const float top = step.height + kNameRoom + step.avatarSide;
  view->avatarImage =
      Avatar(column, "avatarImage", {.at = {0, top - step.avatarSide / 2}, .size = Vec2(step.avatarSide)}, step.color);
  view->countryFlagImage = Flag(view->avatarImage, 1);
  if (place == 0) kit::Icon(column, "Crown", {.icon = "leaderboard/crown", .at = {0, top + 32}, .size = {116, 87}});
  return view;
}

void BuildPodium(Ref<Object> tab, LeaderBoardUI& ui) {
  const Ref<Object> podium =
      kit::Strip(tab, "Podium", {.offset = kPodiumTop, .height = kPodiumHeight, .sideMargin = kMargin});
  const Ref<Object> sky = kit::Card(podium, "Sky", {.color = Lerp(theme::kSky, kWhite, 0.55f)});
  // Needs the card to have a child named "Face" that carries a Shape; its lower colour turns the
  // flat sky into a gradient.
  sky->Find("Face")->Get<Shape>()->bottomColor = Lerp(theme::kSky, kWhite, 0.9f);
  // Stretched, so that its strings reach the card's edges on a wide screen too.
  kit::Strip(podium, "Bunting", {.offset = -2, .height = 154})->Add<Image>(Sprites::Get("leaderboard/bunting"));
  for (int place = 0; place < std::ssize(kSteps); ++place) ui.topLeaderboard[place] = BuildStep(podium, place);

  // Made after the steps, so that it covers their feet: the blocks start at 20 and the floor
  // reaches up to 40.
  const Ref<Object> floor = kit::Strip(podium, "Floor", {.height = 40, .edge = anchor::kBottom});
  floor->Add<Shape>(Lerp(theme::kWood, kWhite, 0.15f), 20)->bottomColor = theme::kWood;
}

/// The place, the portrait, the name and the points, side by side. `nameRoom` is kept free to the right of the name.
Ref<LeaderboardElementUI> BuildRow(Ref<Object> row, Color ink, float avatarSide, float nameRoom) {
  // From the left, the place takes 12 to 140, the portrait is centred at 200 and the name starts
  // at 284. From the right, the points take 24 to 228 and the name stops at 244, or earlier by
  // `nameRoom`. OpenPlaces repeats these offsets, so a change here belongs there too.
  const Ref<LeaderboardElementUI> view = row->Add<LeaderboardElementUI>();
  view->rankingText =
      Line(row, "rankingText", {.text = "–", .color = ink, .at = {76, 0}, .size = {128, 80}, .anchor = anchor::kLeft});
  view->avatarImage =
      Avatar(row, "avatarImage", {.at = {200, 0}, .size = Vec2(avatarSide), .anchor = anchor::kLeft}, theme::kPaper);
  view->countryFlagImage = Flag(view->avatarImage, 0.7f);
  view->displayNameText = Line(row, "displayNameText", {.color = ink, .align = Align::Start});
  view->displayNameText->Node().Stretch({.left = 284, .right = 244 + nameRoom});
  view->pointText = Points(row, {.at = {-126, 0}, .size = {204, 68}, .anchor = anchor::kRight}, theme::kPaper, "0");
  return view;
}

/// Below the note, as many open places as the well has room for, numbered on from the podium, so that a tall screen
/// shows the board that there is to climb rather than an empty card.
class OpenPlaces : public Component {
 public:
  // Height kept for the note before a row may appear. The note's parts reach from 195 above its
  // middle to 184 below, so they fit.
  static constexpr float kNoteHeight = 440;
  Ref<Object> note;
  float rowHeight = kRowHeight;

  void LateUpdate() override {
    // Taken from the parent, which fills the well, because this node's own size is an outcome of
    // the count.
    const float height = Node().Parent()->Size().y;
    // Whole rows only, and none when the room is short. A well 1000 tall gives (1000 - 440 - 12) /
    // 116 = 4.7, hence 4 rows; below 568 there is no row at all.
    const int count = std::max(0, static_cast<int>((height - kNoteHeight - kListPadding) / rowHeight));
    if (count == shown_) return;
    shown_ = count;
    Node().DestroyChildren();
    const float rows = static_cast<float>(count) * rowHeight;
    note->Stretch({.bottom = rows});
    // With 4 rows in a well of 1000, the rows take 464, so the top inset is 1000 - 464 - 12 = 524
    // and this node is exactly as tall as its rows.
    Node().Stretch(
        {.left = kListPadding, .top = height - rows - kListPadding, .right = kListPadding, .bottom = kListPadding});
    // Offsets run from the node's middle, upwards positive. For 4 rows of 116 the first lies at
    // 3.5 * 116 - 232 = 174 and the last at -174.
    for (int i = 0; i < count; ++i) BuildRow(i, (static_cast<float>(count - i) - 0.5f) * rowHeight - rows / 2);
  }

 private:
  // Within this class the name hides the free BuildRow, which makes the rows that carry a view. An
  // open place has none, as its words stay fixed.
  void BuildRow(int index, float y) {
    constexpr Color kFaint = theme::kMuted.WithAlpha(0.75f);
    // The podium holds the first three places, so index 0 is the fourth. This must follow if
    // kSteps changes its length.
    const Ref<Object> row = kit::Group(&Node(), fmt::format("Open place {}", index + 4), {.at = {0, y}});
    row->anchorMin.x = 0;
    row->anchorMax.x = 1;
    // Leaves 10 between rows, the same as the insets of 5 above and below the face of a list cell.
    row->size = {0, rowHeight - 10};
    kit::Plate(row, "Face", {.color = kWhite.WithAlpha(0.45f), .radius = 28});
    Line(row, "rankingText",
         {.text = std::to_string(index + 4),
          .color = kFaint,
          .at = {76, 0},
          .size = {128, 80},
          .anchor = anchor::kLeft});
    const Ref<Object> seat =
        kit::Plate(
            row, "Seat",
            {.color = theme::kSand, .radius = Shape::kRound, .at = {200, 0}, .size = Vec2(84), .anchor = anchor::kLeft})
            ->Node();
    kit::Icon(seat, "Figure", {.icon = "person", .size = Vec2(48)});
    Line(row, "displayNameText", {.text = Localized("leaderboard_open_place"), .color = kFaint, .align = Align::Start})
        ->Node()
        .Stretch({.left = 284, .right = 244});
  }

  // No real count is negative, so the first update does its layout even when there is room for no
  // row.
  int shown_ = -1;
};

Ref<Object> BuildEmptyNote(Ref<Object> parent) {
  // The parent of both the note and the open places, so that switching it on or off takes the two
  // together.
  const Ref<Object> root = kit::Fill(parent, "emptyNote");
  const Ref<Object> note = kit::Fill(root, "Note");
  kit::Plate(note, "Disc", {.color = theme::kPaper, .radius = Shape::kRound, .at = {0, 100}, .size = {190, 190}});
  kit::Icon(note, "Trophy", {.icon = "trophy", .color = theme::kSun, .at = {0, 100}, .size = {120, 120}});
  kit::Label(note, "Heading",
             {.text = Localized("leaderboard_empty"), .fontSize = 48, .at = {0, -46}, .size = {860, 70}});
  kit::Label(note, "Advice",
             {.text = Localized("leaderboard_advice"),
              .fontSize = 36,
              .color = theme::kMuted,
              .at = {0, -134},
              .size = {700, 100}});
  // OpenPlaces resizes the note as well as itself, so it needs the reference before its first
  // update.
  kit::Fill(root, "OpenPlaces")->Add<OpenPlaces>()->note = note;
  return root;
}

void BuildList(Ref<Object> tab, LeaderBoardUI& ui) {
  const Ref<Object> well = kit::Plate(tab, "RankWell", {.color = theme::kSand})->Node();
  well->Stretch({.left = kMargin,
                 .top = kPodiumTop + kPodiumHeight + kGap,
                 .right = kMargin,
                 .bottom = kOwnRowHeight + 2 * kGap});
  ui.emptyNote = BuildEmptyNote(well);

  const Ref<Object> list = kit::Fill(well, "scroller", {kListPadding, kListPadding, kListPadding, kListPadding});
  ui.rankController = list->Add<ScrollRankController>();
  ui.rankController->scroller = ScrollView::Build<RecyclingList>(*list, Axis::Vertical);
  ui.rankController->cellSize.y = kRowHeight;

  // A pattern for the list's cells, kept inactive so that it does not show in the well itself.
  const Ref<Object> row = kit::Group(well, "cellViewPrefab");
  row->SetActive(false);
  const Ref<Object> face = kit::Plate(row, "Face", {.radius = 28})->Node();
  face->Stretch({.top = 5, .bottom = 5});
  const Ref<Shape> ownMark = kit::Plate(face, "ownMark", {.color = theme::kTeal, .radius = 28});
  ownMark->stroke = 6;
  ui.rankController->cellViewPrefab = BuildRow(row, theme::kInk, 94, 0);
  // Set for list cells alone; the podium, the own row and the player card leave ownMark empty, so
  // code that handles any view must allow for that.
  ui.rankController->cellViewPrefab->ownMark = ownMark->Node();
}

void BuildOwnRow(Ref<Object> tab, LeaderBoardUI& ui) {
  const Ref<Object> row = kit::Strip(
      tab, "myLeaderboard", {.offset = kGap, .height = kOwnRowHeight, .edge = anchor::kBottom, .sideMargin = kMargin});
  kit::Card(row, "Card", {.color = theme::kTeal});
  ui.myLeaderboard = BuildRow(row, kWhite, 124, theme::kButtonSide + 16);
  // The same text under two names: what is written through txtMyname also changes the view's
  // displayNameText.
  ui.txtMyname = ui.myLeaderboard->displayNameText;
  ui.txtMyname->Node().name = "txtMyname";
  ui.txtMyname->text = Localized("leaderboard_you");
  // Moves the portrait out of the view, whose avatarImage is null from here on, so that the
  // picture is reached through `avatar` alone. The flag stays with the view, though its node is a
  // child of this picture.
  ui.avatar = std::exchange(ui.myLeaderboard->avatarImage, nullptr);
  ui.avatar->Node().name = "avatar";

  // The whole button goes with the offer, so that no dead control is left after the rename.
  ui.notiRename =
      kit::Group(row, "notiRename", {.at = {-308, 0}, .size = Vec2(theme::kButtonSide), .anchor = anchor::kRight});
  kit::IconButton(ui.notiRename, "btnRename", {.icon = "edit", .color = theme::kSun})
      ->onClick.Connect(&ui, &LeaderBoardUI::OpenRename);
  kit::Badge(ui.notiRename, "Badge", {.text = "!", .size = {52, 52}});
}

void BuildPopupRename(Ref<Object> root) {
  const Ref<PopupRename> box = kit::Popup<PopupRename>(root, {.title = Localized("rename_title"), .height = 660});
  const Ref<Object> panel = box->mainPanel;
  kit::Label(panel, "Message",
             {.text = Localized("rename_message"), .color = theme::kMuted, .at = {0, 160}, .size = {740, 110}});
  box->txtName = kit::TextField(
      panel, "txtName", {.text = Localized("rename_placeholder"), .fontSize = 48, .at = {0, 10}, .size = {720, 130}});
  // Submitting the field and pressing the button below lead to the same Rename, so a change there
  // covers both ways.
  box->txtName->onSubmit.Connect(box.Get(), &PopupRename::Rename);
  kit::Button(panel, "btnConfirm", {.label = Localized("rename_confirm"), .icon = "check", .at = {0, -190}})
      ->onClick.Connect(box.Get(), &PopupRename::Rename);
  kit::CloseButton(panel, "btnClose")->onClick.Connect(box.Get(), &PopupRename::Close);
}

}  // namespace

void BuildLeaderboardTab(Ref<Object> tab) {
  // Added before the parts are built, because each builder stores what it makes in this component.
  LeaderBoardUI& ui = *tab->Add<LeaderBoardUI>();
  BuildSwitches(tab, ui);
  BuildList(tab, ui);
  BuildPodium(tab, ui);
  BuildOwnRow(tab, ui);
}

// The same view as in the tab, stacked for a card of 248 by 290: place and portrait on top, then
// the name, then the points. The texts set here are placeholders, and `isOwn` picks both the
// colours and the name shown.
Ref<LeaderboardElementUI> BuildPlayerCard(Ref<Object> parent, std::string name, bool isOwn) {
  const Color ground = isOwn ? theme::kTeal : theme::kCard, ink = kit::InkOn(ground);
  const Ref<Object> card = kit::Card(parent, std::move(name), {.color = ground, .size = {248, 290}});
  const Ref<LeaderboardElementUI> view = card->Add<LeaderboardElementUI>();
  view->rankingText = Line(card, "rankingText", {.text = "–", .color = ink, .at = {-70, 68}, .size = {100, 80}});
  view->avatarImage = Avatar(card, "avatarImage", {.at = {44, 68}, .size = {120, 120}}, theme::kPaper);
  view->countryFlagImage = Flag(view->avatarImage, 0.7f);
  view->displayNameText = Line(card, "displayNameText",
                               {.text = Localized(isOwn ? "leaderboard_you" : "leaderboard_open_place"),
                                .fontSize = 36,
                                .color = ink,
                                .at = {0, -24},
                                .size = {224, 56}});
  view->pointText = Points(card, {.at = {0, -92}, .size = {204, 64}}, theme::kPaper, "–");
  return view;
}

void RegisterPopupRename() { Templates::Register(PathPrefabs::POPUP_RENAME, BuildPopupRename); }

}  // namespace pelmora

/*
 * Builds the object trees of the level grid and the level panel from the kit's parts, and stores
 * handles to them in the fields of the screen classes. For the grid, control runs downward:
 * BuildLevelGrid makes two inactive row templates, each row makes its cells, and each cell layers
 * a picture, a waiting mark, labels and overlays on one card. The panel is a separate tree that
 * shares only the picture and pill helpers. Alternatives for the same place are all created here.
 * Some handles are fetched by object name, so those names matter as much as the fields.
 */
#include "scenes/home/level_grid.h"

#include "scenes/kit/dialog.h"
#include "screens/home/btn_select_level.h"
#include "screens/home/scroll_controller.h"
#include "screens/home/select_level_box.h"

namespace pelmora {
namespace {

/// Between a card and the edge of its cell. The screen's side takes more than a neighbour does.
constexpr float kGap = 14;
constexpr float kSideMargin = 28;
constexpr float kFrame = 12;
/// The middle of the labels along a card's top, below that edge.
constexpr float kLabelDrop = 62;

/// A framed picture that fills `frame`.
Ref<Image> BuildThumbnail(Ref<Object> frame) {
  // The card's radius less the frame's width keeps the two curves roughly parallel, and 2 more
  // rounds the picture slightly further.
  constexpr float kCorner = theme::kCorner - kFrame + 2;
  const Ref<Image> image =
      kit::Fill(frame, "thumbnail", {kFrame, kFrame, kFrame, kFrame})->Add<Image>(Sprite{}, Image::Fit::Cover);
  image->cornerRadius = kCorner;
  return image;
}

// Half the height as the radius makes the ends semicircles, so a square spot such as the 140 by
// 140 "vica" comes out as a disc. The size must not be zero, since a card of zero size fills its
// parent instead.
Ref<Object> Pill(Ref<Object> card, std::string name, Color color, kit::Spot spot) {
  return kit::Card(
      card, std::move(name),
      {.color = color, .radius = spot.size.y / 2, .at = spot.at, .size = spot.size, .anchor = spot.anchor});
}

/// In place of a picture that cannot be fetched yet: a faint sketch of one on the paper, and the sign of no network
/// ("Offline") for a cell that waits for the network.
Ref<Object> BuildWaitingMark(Ref<Object> card) {
  const Ref<Object> mark = kit::Fill(card, "waitingMark", {kFrame, kFrame, kFrame, kFrame});
  kit::Plate(mark, "Paper", {.color = theme::kPaper, .radius = theme::kCorner - kFrame + 2});
  kit::Icon(mark, "Picture", {.icon = "picture", .color = theme::kSand, .size = {200, 200}});
  // BuildCell looks this pill up by the name "Offline", so the two must change together.
  const Ref<Object> sign = Pill(mark, "Offline", theme::kCard, {{0, 72}, {112, 72}, anchor::kBottom});
  kit::Icon(sign, "Icon", {.icon = "offline", .color = theme::kMuted, .size = {48, 48}});
  return mark;
}

// Fills in the label fields of `cell`, all placed on `card`. With y upward, the negative
// kLabelDrop puts a centre 62 below the card's top edge.
void BuildLabels(Ref<Object> card, BtnSelectLevel& cell) {
  const Ref<Object> number = Pill(card, "Number", theme::kCard, {{76, -kLabelDrop}, {96, 68}, anchor::kTopLeft});
  cell.txtLevel = kit::Label(number, "txtLevel", {.size = {88, 60}});
  cell.txtLevel->style.wraps = false;

  // This pill, the status icon and the adsMore pill take the same corner and would overlap if
  // shown together. The two pills end 28 from the card's right edge: 92 - 64 here and 108 - 80 for
  // adsMore, which matches the 76 - 48 of the number on the left.
  cell.percent = Pill(card, "percent", theme::kTeal, {{-92, -kLabelDrop}, {128, 68}, anchor::kTopRight});
  cell.percentText = kit::Label(cell.percent, "percentText", {.fontSize = 36, .color = kWhite});

  cell.spStatus = {Sprites::Get("home/video_badge")};
  cell.status = kit::Icon(card, "status", {.at = {-66, -kLabelDrop}, .size = {80, 80}, .anchor = anchor::kTopRight});
  cell.adsMore = Pill(card, "adsMore", theme::kSun, {{-108, -kLabelDrop}, {160, 68}, anchor::kTopRight});
  kit::Icon(cell.adsMore, "Icon", {.icon = "video", .color = theme::kInk, .at = {-36, 0}, .size = {48, 48}});
  kit::Label(cell.adsMore, "Label", {.fontSize = 38, .at = {32, 2}, .size = {76, 60}});

  // It looks like a button, but the tap belongs to the whole cell.
  const Ref<Button> play = kit::Button(
      card, "btnContinue",
      {.label = kit::Localized("play"), .icon = "play", .at = {0, 84}, .size = {250, 104}, .anchor = anchor::kBottom});
  play->SetEnabled(false);
  cell.btnContinue = play->Node();
}

// `margins` inset the card alone. The cell's component and its button sit on `root`, which keeps
// the full share of the row.
Ref<BtnSelectLevel> BuildCell(Ref<Object> root, Insets margins) {
  const Ref<BtnSelectLevel> cell = root->Add<BtnSelectLevel>();
  cell->selfButton = root->Add<Button>();
  const Ref<Object> card = kit::Card(root, "Card");
  card->Stretch(margins);
  // The card's root has no shape of its own; the coloured plate is the child that kit::Card names
  // "Face".
  cell->boder = card->Find("Face")->Get<Shape>();
  cell->thumbnail = BuildThumbnail(card);
  cell->waitingMark = BuildWaitingMark(card);
  cell->offlineSign = cell->waitingMark->Find("Offline");
  cell->grayMaterial = {.grey = 0.88f, .tint = 0.2f};
  BuildLabels(card, *cell);

  // The lock, the download button and the waiting disc are made after the picture and labels, as
  // layers over them, and each is centred on the card or fills it.
  cell->isLockImg = kit::Plate(card, "isLockImg",
                               {.color = theme::kInk.WithAlpha(0.72f), .radius = Shape::kRound, .size = {132, 132}})
                        ->Node();
  kit::Icon(cell->isLockImg, "Icon", {.icon = "lock", .size = {76, 76}});
  cell->downloadBtn = kit::Fill(card, "downloadBtn")->Add<Button>();
  cell->downloadBtn->dimsWhenDisabled = false;
  cell->downloadIcon =
      kit::Icon(cell->downloadBtn->Node(), "downloadIcon", {.icon = "home/download", .size = {168, 168}});
  cell->vica = Pill(card, "vica", theme::kCard, {.size = {140, 140}});
  kit::Spinner(cell->vica, "Spinner", {.color = theme::kTeal, .size = {96, 96}});
  return cell;
}

// The row is inactive before any component is added, so the template itself is not shown.
// rowCellViews holds the cells from left to right.
Ref<GridSimulate> BuildRowTemplate(Ref<Object> grid, int cells) {
  const Ref<Object> root = grid->AddChild(fmt::format("cellViewPrefab{}", cells));
  root->SetActive(false);
  const Ref<GridSimulate> row = root->Add<GridSimulate>();
  // The margins lean outward by even steps, which leaves the cards equally wide and equally far apart.
  const float step = 2 * (kSideMargin - kGap) / cells;
  // Two cells give a step of 14: the side margins are 28 and 14, then 14 and 28. Three give about
  // 9.3: 28 and 9.3, 18.7 and 18.7, 9.3 and 28. Either way the cards stand 28 apart, and the
  // margins of each cell add up to the same sum.
  for (int i = 0; i < cells; ++i) {
    const Ref<Object> cell = root->AddChild("Level");
    cell->anchorMin = {static_cast<float>(i) / cells, 0};
    cell->anchorMax = {static_cast<float>(i + 1) / cells, 1};
    row->rowCellViews.push_back(
        BuildCell(cell, {kSideMargin - i * step, kGap, kSideMargin - (cells - 1 - i) * step, kGap + 4}));
  }
  return row;
}

}  // namespace

Ref<ScrollController> BuildLevelGrid(Ref<Object> root) {
  const Ref<ScrollController> grid = root->Add<ScrollController>();
  grid->scroller = ScrollView::Build<RecyclingList>(*root, Axis::Vertical);
  grid->cellViewPrefab2 = BuildRowTemplate(root, 2);
  grid->cellViewPrefab3 = BuildRowTemplate(root, 3);
  return grid;
}

Ref<SelectLevelBox> BuildLevelPanel(Ref<Object> root) {
  // Closed before the canvas and the box are added, so the panel is built without being shown.
  root->SetActive(false);
  // Over the banner like any popup, but under them all.
  root->Add<Canvas>(CanvasLayer::Popup);
  const Ref<SelectLevelBox> box = root->Add<SelectLevelBox>();
  const Ref<Object> panel = box->board = kit::Dialog(root, {.height = 1300, .width = 860});
  box->closeBtn = kit::CloseButton(panel, "closeBtn");

  // The frame spans 578 down to -238 from the panel's centre, whose own edges are at 650 and -650.
  // The text below it takes -299 to -429 and the buttons -452 to -588, so a change of height here
  // has to be carried down the column.
  const Ref<Object> frame = kit::Card(panel, "imgHolder", {.at = {0, 170}, .size = {684, 816}});
  box->thumbnail = BuildThumbnail(frame);
  // Centred on the frame's bottom edge, so half of its 84 pixels hang below, down to -280.
  const Ref<Object> count = Pill(frame, "Pieces", theme::kSun, {{0, 0}, {270, 84}, anchor::kBottom});
  kit::Icon(count, "Icon", {.icon = "puzzle", .color = theme::kInk, .at = {-84, 0}, .size = {52, 52}});
  box->donePiece = kit::Label(count, "donePiece", {.at = {32, 0}, .size = {160, 60}});
  box->descriptionText = kit::Label(panel, "descriptionText", {.fontSize = 46, .at = {0, -364}, .size = {760, 130}});

  constexpr float kButtonsY = -520;
  // The play button lies across the middle, over the inner parts of the replay and watch buttons,
  // so it is an alternative to that pair. The pair itself leaves a gap of 30, from -15 to 15.
  box->playBtn = kit::Button(
      panel, "playBtn", {.label = kit::Localized("play"), .icon = "play", .at = {0, kButtonsY}, .size = {480, 136}});
  box->replayBtn = kit::Button(panel, "replayBtn",
                               {.label = kit::Localized("replay"),
                                .icon = "replay",
                                .color = theme::kSun,
                                .at = {-190, kButtonsY},
                                .size = {350, 136}});
  box->watchBtn = kit::Button(
      panel, "watchBtn", {.label = kit::Localized("view"), .icon = "eye", .at = {190, kButtonsY}, .size = {350, 136}});
  return box;
}

}  // namespace pelmora

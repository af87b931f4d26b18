#include "scenes/kit/play_parts.h"

#include "engine/core/screen.h"

namespace pelmora::kit {
namespace {

constexpr float kPlayAreaTop = 200;
constexpr float kTrayBottom = 180, kTrayHeight = 340;
/// Where the picture's edges lie on the win screen of a 9:16 screen, shrunk to make room for the points: its head
/// from the screen's top, its foot from the screen's foot.
constexpr float kWonPictureHead = 264, kWonPictureFoot = 632;
constexpr float kCell = 280, kCellGap = 30;
constexpr Color kLightWood = Color::Hex(0xDDAB74), kDarkWood = Color::Hex(0x9C6839);

/// A picture that lies on something, and so casts a shadow of its own shape.
class RaisedImage : public Image {
 public:
  RaisedImage() : Image({}, Fit::Contain) {}

 protected:
  void Paint(Presenter& presenter, const Rect& rect) override {
    // A few faint copies at different distances blur into one.
    constexpr Vec2 kOffsets[] = {{1, -4}, {3, -7}, {5, -11}};
    const Color own = std::exchange(color, Color::Hex(0x2A1A0C, 0.11f * color.a));
    for (const Vec2 offset : kOffsets) Image::Paint(presenter, {rect.min + offset, rect.max + offset});
    color = own;
    Image::Paint(presenter, rect);
  }
};

Insets Evenly(float margin) { return {margin, margin, margin, margin}; }

Ref<Shape> Ring(const Ref<Object>& parent, std::string name, Color color, float outset, float width, float radius) {
  const Ref<Shape> ring = Plate(parent, std::move(name), {.color = color, .radius = radius});
  ring->Node().Stretch(Evenly(-outset));
  ring->stroke = width;
  return ring;
}

/// A wooden rim around `object`. It is drawn as rings, so that nothing is painted twice under what it frames.
void Frame(const Ref<Object>& object, float width, float radius) {
  constexpr float kLip = 8, kBlur = 26;
  const Ref<Shape> shadow = Ring(object, "Shadow", theme::kShadow, width + 2, width + kBlur, radius + kLip);
  shadow->softness = kBlur;
  shadow->Node().position.y = -2 * kLip;
  Ring(object, "Lip", kDarkWood, width, width + kLip, radius)->Node().position.y = -kLip;
  Ring(object, "Frame", kLightWood, width, width + kLip, radius)->bottomColor = theme::kWood;
  Ring(object, "Sheen", kWhite.WithAlpha(0.28f), width - 3, 3, radius - 3);
}

float Phase(float seconds, float start, float length) { return Clamp01((seconds - start) / length); }

void PulseHint(Object& button, float seconds) {
  constexpr float kPeriod = 1.1f;
  const float beat = std::fmod(seconds, kPeriod) / kPeriod;
  button.rotation = 9 * std::sin(beat * 6 * std::numbers::pi_v<float>) * (1 - Phase(beat, 0, 0.6f));
  const Ref<Object> halo = button.Child(0);
  halo->scale = Vec2(Lerp(1.f, 1.55f, Evaluate(Ease::OutQuad, beat)));
  halo->Get<Shape>()->color.a = 0.8f * (1 - beat);
}

constexpr float kDropInTime = 0.4f;
void DropIn(Object& panel, float seconds) {
  panel.scale = Vec2(Evaluate(Ease::OutBack, Phase(seconds, 0, kDropInTime)));
}

/// The last child is the face; the others are sparkles that fly out from behind it.
constexpr float kEmojiLife = 1.5f;
void PopEmoji(Object& emoji, float seconds) {
  constexpr float kLife = kEmojiLife, kFadeTime = 0.3f, kSparkleReach = 330;
  const float arrival = Evaluate(Ease::OutBack, Phase(seconds, 0, 0.4f));
  emoji.Get<CanvasGroup>()->color.a = 1 - Phase(seconds, kLife - kFadeTime, kFadeTime);
  const int sparkles = emoji.ChildCount() - 1;
  const Ref<Object> face = emoji.Child(sparkles);
  face->scale = Vec2(arrival);
  face->rotation = 10 * std::sin(seconds * 9) * (1 - Phase(seconds, 0, kLife));
  const float flight = Evaluate(Ease::OutCubic, Phase(seconds, 0.1f, 1));
  for (int i = 0; i < sparkles; ++i) {
    const Ref<Object> sparkle = emoji.Child(i);
    const float reach = kSparkleReach * (i % 2 ? 0.68f : 1) * flight;
    sparkle->position = Affine::From({0, 0}, 360.f * i / sparkles) * Vec2(reach, 0);
    sparkle->scale = Vec2(std::sin(flight * 2.6f));
    sparkle->rotation = 120 * flight;
  }
}

void HintButton(Ref<Object> controls, PlayScene& scene, HintHand& tutorial) {
  scene.hintBtn = IconButton(controls, "hintBtn",
                             {.icon = "bulb", .color = theme::kSun, .at = {-248, kBarY}, .anchor = anchor::kTopRight});
  const Ref<Object> button = scene.hintBtn->Node();
  const Ref<Object> halo = Plate(button, "hintPulse", {.color = theme::kSun, .radius = theme::kCorner + 6})->Node();
  halo->SetSiblingIndex(0);
  halo->SetActive(false);
  tutorial.hintPulse = button->Add<Animator>(PulseHint);
  tutorial.hintPulse->SetEnabled(false);

  // The count is a text on the badge's own object, so that hiding the one hides the other.
  constexpr Spot kCorner{.at = {-8, -8}, .size = {60, 60}, .anchor = anchor::kTopRight};
  const Ref<Object> count = Group(button, "txtHint", kCorner);
  count->Add<Shape>(theme::kCoral, Shape::kRound);
  count->Add<Shape>(kWhite, Shape::kRound)->stroke = 5;
  scene.txtHint = count->Add<Text>("", TextStyle{.size = theme::kSmallestTextSize, .wraps = false});
  scene.iconAdsHint = Badge(button, "iconAdsHint", {.icon = "video"});
}

/// Once every point of the win has flown into the total, the emptied half of the panel leaves and the total takes the
/// middle, so that the panel does not end on a count of nothing.
class GiveAway : public Component {
 public:
  /// The star, the plus, the points of the win and the divider.
  std::vector<Ref<Object>> earned;
  Ref<Object> icon;
  Ref<Text> total;

  void Play() { StartRoutine(Leave()); }

 private:
  Routine Leave() {
    constexpr float kPause = 0.5f, kFadeTime = 0.3f, kSlideTime = 0.45f, kPadding = 60;
    co_await Seconds(kPause);
    for (const Ref<Object>& part : earned) FadeAndHide(part, kFadeTime);
    co_await Seconds(kFadeTime);
    const float left = icon->position.x - icon->size.x / 2;
    const float right = total->Node().position.x + total->PreferredSize().x / 2;
    const float shift = -(left + right) / 2;
    tween::Size(Node(), {right - left + 2 * kPadding, Node().size.y}, kSlideTime).Eased(Ease::OutCubic);
    for (const Ref<Object>& part : std::array<Ref<Object>, 2>{icon, total->Node()}) {
      tween::PositionX(part, part->position.x + shift, kSlideTime).Eased(Ease::OutCubic);
    }
  }
};

/// Keeps the rows of the win screen close to the picture. On a 9:16 screen they stand where they were built; on a
/// taller one the picture lies further from the edges, and the rows above it and below it follow it, so that no
/// empty band comes between them. The rows are the children anchored to the top or to the foot.
class HugPicture : public Component {
 public:
  Ref<Object> picture;

  void LateUpdate() override {
    if (built_.empty()) {
      for (const Ref<Object>& row : Node().Children()) built_.emplace_back(row, row->position.y);
    }
    const Rect screen = Node().WorldRect(), shown = picture->WorldRect();
    const float down = std::max(0.f, screen.max.y - shown.max.y - kWonPictureHead);
    const float up = std::max(0.f, shown.min.y - screen.min.y - kWonPictureFoot);
    for (const auto& [row, y] : built_) {
      if (!row) continue;
      const bool isTop = row->anchorMin.y == 1 && row->anchorMax.y == 1;
      const bool isFoot = row->anchorMin.y == 0 && row->anchorMax.y == 0;
      row->position.y = y + (isTop ? -down : isFoot ? up : 0);
    }
  }

 private:
  std::vector<std::pair<Ref<Object>, float>> built_;
};

void PointsPanel(Ref<Object> winUI, PlayScene& scene) {
  const Ref<Object> panel =
      Card(winUI, "animPoint", {.radius = Shape::kRound, .at = {0, -150}, .size = {640, 124}, .anchor = anchor::kTop});
  const Ref<AnimPointUI> points = scene.animPoint = panel->Add<AnimPointUI>();
  points->iconPointLevel = Icon(panel, "iconPointLevel", {.icon = "star", .at = {-245, 2}, .size = {76, 76}})->Node();
  Label(panel, "Plus", {.text = "+", .fontSize = 56, .color = theme::kTeal, .at = {-182, 0}, .size = {44, 100}});
  points->txtCurrentPointLevel = scene.txtPoint =
      Label(panel, "txtCurrentPointLevel",
            {.fontSize = 56, .color = theme::kTeal, .align = Align::Start, .at = {-104, 0}, .size = {116, 100}});
  Plate(panel, "Divider", {.color = theme::kSand, .radius = Shape::kRound, .at = {-36, 0}, .size = {6, 72}});
  points->icon = Icon(panel, "icon", {.icon = "play/iq", .at = {42, 0}, .size = {100, 100}})->Node();
  points->txtPoint = Label(panel, "txtPoint", {.fontSize = theme::kTitleSize, .at = {196, 0}, .size = {196, 100}});
  points->txtPoint->style.wraps = false;
  points->star = Icon(panel, "star", {.icon = "star", .size = {60, 60}})->Node();
  points->star->SetActive(false);
  points->anim = panel->Add<Animator>(DropIn, kDropInTime);
  points->anim->SetEnabled(false);

  const Ref<GiveAway> giveAway = panel->Add<GiveAway>();
  giveAway->earned = {points->iconPointLevel, panel->Find("Plus"), points->txtCurrentPointLevel->Node(),
                      panel->Find("Divider")};
  giveAway->icon = points->icon;
  giveAway->total = points->txtPoint;
  points->whenCounted = [giveAway] { giveAway->Play(); };
}

std::vector<Ref<Object>> EmojiTemplates(Ref<Object> parent, EmojiGame mood) {
  constexpr int kSparkles = 14;
  constexpr Color kSparkleColors[] = {theme::kSun, kWhite, theme::kCoral, kWhite, theme::kSky, kWhite};
  const bool isFun = mood == EmojiGame::Fun;
  std::vector<Ref<Object>> emojis;
  for (const std::string face : {isFun ? "glad" : "puzzled", isFun ? "starry" : "worried"}) {
    const Ref<Object> emoji = emojis.emplace_back(Group(parent, "Emoji " + face));
    for (int i = 0; isFun && i < kSparkles; ++i) {
      Icon(emoji, "Sparkle", {.icon = "sparkle", .color = kSparkleColors[i % std::size(kSparkleColors)]});
    }
    Icon(emoji, "Face", {.icon = "play/" + face, .size = {240, 240}});
    emoji->Add<CanvasGroup>();
    emoji->Add<Animator>(PopEmoji, kEmojiLife);
    emoji->SetActive(false);
  }
  return emojis;
}

}  // namespace

void PlayArea(Ref<Object> root, PlayScene& scene, Vec2 size) {
  // The room between the top bar and the tray, which a taller screen makes taller. The play area keeps to its middle.
  const Insets roomMargins{.top = theme::kTopBarHeight, .bottom = kTrayBottom + kTrayHeight};
  const Ref<Object> room = Fill(root, "playRoom", roomMargins);
  const float roomHeight = Screen::kReference.y - roomMargins.top - roomMargins.bottom;
  const Spot spot{.at = {0, roomMargins.top + roomHeight / 2 - kPlayAreaTop - size.y / 2}, .size = size};
  scene.rectMid = Group(room, "rectMid", spot);
  Frame(scene.rectMid, 20, 26);
  Ring(scene.rectMid, "Rebate", kDarkWood, 3, 6, 4);
  scene.rectMask = Group(room, "rectMask", spot);
  scene.maskLevel = Fill(scene.rectMask, "maskLevel");
  scene.maskLevel->Add<Clip>();
}

Ref<Object> IrisTemplate(Ref<Object> parent, std::string name) {
  const Ref<Object> iris = Group(parent, std::move(name), {.size = {1700, 1700}});
  iris->Add<Canvas>(CanvasLayer::Default, PlayScene::kOverPlayArea);
  iris->Add<Iris>()->color = theme::kPaper;
  Ring(iris, "Rim", theme::kSun, 12, 14, Shape::kRound);
  iris->SetActive(false);
  return iris;
}

namespace {

constexpr float kRail = 14, kTopGap = 10;

/// On a screen taller than 9:16 the tray takes a share of the extra height, which the board's own fitting leaves
/// unused: the whole tray grows with the screen's tallness, up to a quarter, pieces and all, and the play room above
/// it gives up as much. Everything in it keeps its own units, so its layout and the hint's arithmetic stay as they are.
class TallTray : public Component {
 public:
  static constexpr float kMostGrowth = 1.25f;
  Ref<Object> room;

  static float Growth() {
    return std::clamp(Screen::kReference.x / Screen::kReference.y / Screen::Aspect(), 1.f, kMostGrowth);
  }

  void LateUpdate() override {
    const float growth = Growth(), width = Node().Parent()->Size().x;
    if (growth == shown_ && width == width_) return;
    shown_ = growth;
    width_ = width;
    Object& panel = Node();
    const float height = kTrayHeight - kTopGap - 2 * kRail;
    panel.scale = Vec2(growth);
    // As wide as the screen once grown.
    panel.size.x = width / growth - width;
    panel.position.y = kTrayBottom + kRail * growth + height * growth / 2;
    room->Stretch({.top = theme::kTopBarHeight, .bottom = kTrayBottom + kTrayHeight * growth});
  }

 private:
  float shown_ = 0, width_ = 0;
};

}  // namespace

Ref<Object> TrayPanel(Ref<Object> parent, std::string name, Color color, Ref<Object> room) {
  constexpr float kOverhang = 80;
  const Ref<Object> panel =
      Strip(parent, std::move(name),
            {.offset = kTrayBottom + kRail, .height = kTrayHeight - kTopGap - 2 * kRail, .edge = anchor::kBottom});
  if (room) panel->Add<TallTray>()->room = room;
  // It runs off both sides of the screen, where the next item peeps in and shows that the row goes on.
  const Ref<Object> shelf = Fill(panel, "Shelf", {.left = -kOverhang, .right = -kOverhang});
  Frame(shelf, kRail, theme::kCorner);
  Plate(shelf, "Well", {.color = color * Color{0.94f, 0.92f, 0.88f}, .radius = 0})->bottomColor =
      Lerp(color, kWhite, 0.3f);
  const Ref<Object> viewport = ScrollView::Build(*panel, Axis::Horizontal)->content->Parent();
  // Tall, so that an item gliding home from the board is not cut off on its way.
  viewport->Stretch({.top = -Screen::kReference.y, .bottom = -Screen::kReference.y});
  viewport->Child(0)->size.y = -2 * Screen::kReference.y;
  return panel;
}

void WireTray(SlidingTray& tray, Ref<Object> front) {
  tray.scroll = tray.Node().Get<ScrollView>();
  tray.parentElement = tray.scroll->content;
  tray.gridLayoutGroup = tray.parentElement->Add<LineLayout>(Axis::Horizontal, kCellGap);
  tray.gridLayoutGroup->padding = {.left = kCellGap, .right = kCellGap};
  tray.contentSizeFitter = tray.parentElement->Add<SizeFitter>(Axis::Horizontal);
  tray.parentDrag = Fill(front, "parentDrag");
  tray.blockRaycast = Fill(front, "blockRaycast");
  tray.blockRaycast->Add<Blocker>();
  tray.blockRaycast->SetActive(false);
}

Ref<Image> TrayItemTemplate(Ref<Object> parent, std::string name) {
  const Ref<Object> cell = Group(parent, std::move(name), {.size = Vec2(kCell)});
  cell->Add<Blocker>();
  cell->SetActive(false);
  return Group(cell, "thumnail", {.size = Vec2(kCell)})->Add<RaisedImage>();
}

Ref<Image> Hand(Ref<Object> front) {
  constexpr Vec2 kFingertip{0.41f, 0.92f};
  const Ref<Image> hand = Icon(front, "hand", {.icon = "hand", .size = {192, 192}});
  hand->Node().pivot = kFingertip;
  hand->Node().SetActive(false);
  return hand;
}

Ref<engine::Button> TopBar(Ref<Object> controls, PlayScene& scene, HintHand& tutorial, std::string homeName) {
  scene.settingBtn =
      IconButton(controls, "settingBtn", {.icon = "settings", .at = {-100, kBarY}, .anchor = anchor::kTopRight});
  scene.settingBtn->onClick.Connect(&scene, &PlayScene::OnClickSetting);
  HintButton(controls, scene, tutorial);
  scene.fillProgress =
      ProgressBar(controls, "fillProgressObj", "fillProgress",
                  {.color = theme::kTeal, .at = {0, kBarY - 36}, .size = {380, 28}, .anchor = anchor::kTop});
  scene.fillProgressObj = scene.fillProgress->Node().Parent();
  return IconButton(controls, std::move(homeName), {.icon = "home", .at = {100, kBarY}, .anchor = anchor::kTopLeft});
}

Ref<Object> WinScreen(Ref<Object> controls, PlayScene& scene) {
  constexpr float kRow = 280, kSide = 150, kSideX = 375;
  const Ref<Object> win = scene.winUI = Fill(controls, "winUI");
  win->SetActive(false);
  win->Add<HugPicture>()->picture = scene.rectMid;
  PointsPanel(win, scene);
  scene.replayLv =
      IconButton(win, "replayLv", {.icon = "replay", .at = {-kSideX, kRow}, .side = kSide, .anchor = anchor::kBottom});
  scene.nextLv = Button(
      win, "nextLv",
      {.label = Localized("next"), .icon = "play", .at = {0, kRow}, .size = {440, kSide}, .anchor = anchor::kBottom});
  return Group(win, "winHomeSpot", {{kSideX, kRow}, Vec2(kSide), anchor::kBottom});
}

void Emojis(Ref<Object> front, PlayScene& scene) {
  scene.posSpawn = Group(front, "posSpawn", {.at = {0, 350}, .anchor = anchor::kBottom});
  scene.emojiFunPrefabs = EmojiTemplates(front, EmojiGame::Fun);
  scene.emojiThinkPrefabs = EmojiTemplates(front, EmojiGame::Think);
}

}  // namespace pelmora::kit

#include "scenes/home/carousel.h"

#include "engine/anim/skeleton_graphic.h"
#include "engine/ui/kept_picture.h"
#include "scenes/home/gift_box.h"
#include "scenes/kit/kit.h"
#include "screens/home/daily_quest_ui.h"
#include "screens/home/ui_home_scene.h"

namespace pelmora {
namespace {

/// The sides line up with the switch and the grid below; the foot leaves room for the page markers under the card.
constexpr Insets kCardMargins{.left = 28, .top = 4, .right = 28, .bottom = 26};
/// The middle of the page markers, above the carousel's foot.
constexpr float kMarkersRise = 8;
constexpr float kTextMargin = 40;
constexpr float kTextWidth = 700;
/// Where a card's picture stands, from the middle of its right edge.
constexpr Vec2 kPictureSpot{-140, 0};
/// What a card's picture keeps clear at its right; words and counts stay left of it.
constexpr float kPictureRoom = 280;

Ref<Text> TextLine(Ref<Object> card, std::string name, std::string text, float fontSize, float y, float height) {
  return kit::Label(card, std::move(name),
                    {.text = std::move(text),
                     .fontSize = fontSize,
                     .align = Align::Start,
                     .at = {kTextMargin + kTextWidth / 2, y},
                     .size = {kTextWidth, height},
                     .anchor = anchor::kLeft});
}

/// A new page with a titled card on it: a sky of that colour over a meadow.
Ref<Object> BuildCard(PageScroller& carousel, std::string name, const char* title, Color sky) {
  const Ref<Object> page = carousel.content->AddChild("Page");
  // As the carousel turns, the card slides as one picture, and only what moves on it is drawn again.
  page->Add<KeptPicture>();
  const Ref<Object> card = kit::Card(page, std::move(name), {.color = sky});
  card->Stretch(kCardMargins);
  card->Find("Face")->Get<Shape>()->bottomColor = Lerp(sky, kWhite, 0.55f);
  kit::Fill(card, "Meadow")->Add<Image>(Sprites::Get("home/meadow"), Image::Fit::Cover)->cornerRadius = theme::kCorner;
  TextLine(card, "Title", kit::Localized(title), 52, 60, 70);
  return card;
}

Ref<Button> Pressable(Ref<Object> object) {
  const Ref<Button> button = object->Add<Button>();
  button->dimsWhenDisabled = false;
  return button;
}

void BuildGiftCard(UIHomeScene& ui) {
  const Ref<Object> card = BuildCard(*ui.carousel, "dailyGiftButton", "daily_gift", Color::Hex(0xFFD988));
  ui.dailyGiftButton = Pressable(card);
  ui.dailyRewardDescText = TextLine(card, "dailyRewardDescText", "", 34, -4, 56);
  ui.dailyGiftAnim = BuildGiftBox(card, "Gift", {.at = kPictureSpot, .size = {216, 216}, .anchor = anchor::kRight});
}

/// A band across the card from the words' margin to the picture's room, `height` tall and centred at `y`.
Ref<Object> Band(Ref<Object> card, std::string name, float y, float height) {
  const Ref<Object> band = kit::Group(card, std::move(name));
  band->anchorMin = {0, 0.5f};
  band->anchorMax = {1, 0.5f};
  band->size = {-(kTextMargin + kPictureRoom), height};
  band->position = {(kTextMargin - kPictureRoom) / 2, y};
  return band;
}

/// One of the day's two counts, in its half of `band`.
Ref<Text> BuildQuestCount(Ref<Object> band, std::string name, const char* label, const char* icon, int index) {
  constexpr float kGap = 16;
  const Ref<Object> chip = kit::Plate(band, "Count", {.radius = Shape::kRound})->Node();
  chip->Stretch({.left = index == 0 ? 0 : kGap / 2, .right = index == 0 ? kGap / 2 : 0});
  chip->anchorMin.x = index * 0.5f;
  chip->anchorMax.x = (index + 1) * 0.5f;
  kit::Icon(chip, "Icon",
            {.icon = icon, .color = theme::kTeal, .at = {40, 0}, .size = {40, 40}, .anchor = anchor::kLeft});
  kit::Label(chip, "Label",
             {.text = kit::Localized(label),
              .fontSize = 34,
              .align = Align::Start,
              .at = {148, 0},
              .size = {160, 50},
              .anchor = anchor::kLeft});
  return kit::Label(chip, std::move(name),
                    {.fontSize = 36,
                     .color = theme::kTeal,
                     .align = Align::End,
                     .at = {-74, 0},
                     .size = {100, 50},
                     .anchor = anchor::kRight});
}

void BuildQuestBubble(Ref<Object> card, DailyQuestUI& quest) {
  const Ref<Object> bubble = quest.giftBoxText =
      kit::Card(card, "giftBoxText", {.at = {-624, 18}, .size = {740, 152}, .anchor = anchor::kRight});
  kit::Plate(bubble, "Tail", {.radius = 8, .at = {-6, 0}, .size = {48, 48}, .anchor = anchor::kRight})
      ->Node()
      .rotation = 45;
  quest.txtGitBox = kit::Label(bubble, "txtGitBox", {.fontSize = 38, .size = {660, 136}});
  quest.txtGitBox->style.hasMarkup = true;
}

/// Marks the track of the quests' bar with a notch between every two pictures of the day, so that even an empty bar
/// tells how far there is to go.
class QuestSteps : public Component {
 public:
  Ref<DailyQuestUI> quest;
  Ref<Object> notches;

  void LateUpdate() override {
    constexpr float kSide = 10;
    const int steps = std::max(1, quest->Targets());
    if (steps == shown_) return;
    shown_ = steps;
    notches->DestroyChildren();
    // Tied to their share of the track, so that they keep their places however wide the card grows.
    for (int i = 1; i < steps; ++i) {
      const Vec2 share{static_cast<float>(i) / static_cast<float>(steps), 0.5f};
      kit::Plate(notches, "Notch",
                 {.color = kWhite.WithAlpha(0.9f), .radius = Shape::kRound, .size = Vec2(kSide), .anchor = share});
    }
  }

 private:
  int shown_ = 0;
};

Ref<DailyQuestUI> BuildQuestCard(PageScroller& carousel) {
  const Ref<Object> card = BuildCard(carousel, "DailyQuestUI", "daily_quests", Color::Hex(0xA9DCF2));
  const Ref<DailyQuestUI> quest = card->Add<DailyQuestUI>();
  // The bar counts both kinds of picture, so it runs over both counts, between them and the title.
  quest->fillProgressImage =
      kit::ProgressBar(Band(card, "ProgressBand", 10, 20), "Progress", "fillProgressImage", {.color = theme::kCoral});
  const Ref<Object> counts = Band(card, "Counts", -36, 56);
  quest->questProgressText = BuildQuestCount(counts, "questProgressText", "collection_main", "picture", 0);
  quest->txtPicEditorFinish = BuildQuestCount(counts, "txtPicEditorFinish", "collection_special", "sparkle", 1);
  // The track is a groove in the sky, with a pale rim, which reads as empty rather than as a blank.
  const Ref<Object> track = quest->fillProgressImage->Node().Parent();
  track->Get<Shape>()->color = Color::Hex(0x6FA9C6);
  kit::Plate(track, "Rim", {.color = kWhite.WithAlpha(0.75f), .radius = Shape::kRound})->stroke = 3;
  const Ref<QuestSteps> steps = track->Add<QuestSteps>();
  steps->quest = quest;
  steps->notches = kit::Fill(track, "Notches");

  const Ref<Object> button =
      kit::Group(card, "rewardButton", {.at = kPictureSpot, .size = {216, 216}, .anchor = anchor::kRight});
  button->Add<SkeletonGraphic>(Rig::Load("home/glow"), "shine");
  quest->rewardButton = Pressable(button);
  quest->gift = BuildGiftBox(button, "gift", {.size = {216, 216}});
  BuildQuestBubble(card, *quest);
  return quest;
}

void BuildEventCard(UIHomeScene& ui) {
  const Ref<Object> card = BuildCard(*ui.carousel, "jigsawEventButton", "jigsaw_event", Color::Hex(0xD9C8F2));
  ui.jigsawEventButton = Pressable(card);
  TextLine(card, "Text", kit::Localized("event_teaser"), 34, -4, 56);

  const Ref<Object> frame = kit::Card(card, "comingSoonButton",
                                      {.radius = 22, .at = kPictureSpot, .size = {176, 176}, .anchor = anchor::kRight});
  frame->rotation = -5;
  ui.comingSoonButton = Pressable(frame);
  const Ref<Image> picture = kit::Icon(frame, "freePictureIcon", {.icon = "home/event_picture", .size = {158, 158}});
  picture->cornerRadius = 16;
  ui.freePictureIcon = picture->Node();
  kit::Badge(frame, "Soon",
             {.text = kit::Localized("soon"), .at = {0, 12}, .size = {130, 54}, .anchor = anchor::kBottom});
}

/// Under the cards, on the paper, where they cannot pass for the meadow's flowers.
void BuildPageMarkers(Ref<Object> root, UIHomeScene& ui) {
  constexpr float kSpacing = 30, kSide = 16;
  const int count = ui.carousel->PageCount();
  const Ref<Object> row = kit::Group(
      root, "Steps", {.at = {0, kMarkersRise}, .size = {count * kSpacing, kSide}, .anchor = anchor::kBottom});
  for (int i = 0; i < count; ++i) {
    const Vec2 at{(i - (count - 1) / 2.f) * kSpacing, 0};
    const Ref<Object> marker =
        kit::Plate(row, "Step", {.color = theme::kTeal, .radius = Shape::kRound, .at = at, .size = Vec2(kSide)})
            ->Node();
    kit::Plate(marker, "Cover", {.color = Lerp(theme::kMuted, theme::kPaper, 0.55f), .radius = Shape::kRound});
    ui.lstSteps.push_back(marker);
  }
}

}  // namespace

Ref<DailyQuestUI> BuildCarousel(Ref<Object> root, UIHomeScene& ui) {
  ui.carousel = ScrollView::Build<PageScroller>(*root, Axis::Horizontal);
  BuildGiftCard(ui);
  const Ref<DailyQuestUI> quest = BuildQuestCard(*ui.carousel);
  BuildEventCard(ui);
  BuildPageMarkers(root, ui);
  return quest;
}

}  // namespace pelmora

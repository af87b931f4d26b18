#include "scenes/home/carousel.h"

#include "engine/anim/skeleton_graphic.h"
#include "scenes/home/gift_box.h"
#include "scenes/kit/kit.h"
#include "screens/home/daily_quest_ui.h"
#include "screens/home/ui_home_scene.h"

namespace pelmora {
namespace {

constexpr Insets kCardMargins{.left = 28, .top = 4, .right = 28, .bottom = 16};
constexpr float kTextMargin = 40;
constexpr float kTextWidth = 700;
/// Where a card's picture stands, from the middle of its right edge.
constexpr Vec2 kPictureSpot{-140, 0};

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
  const Ref<Object> card = kit::Card(carousel.content->AddChild("Page"), std::move(name), {.color = sky});
  card->Stretch(kCardMargins);
  card->Find("Face")->Get<Shape>()->bottomColor = Lerp(sky, kWhite, 0.55f);
  kit::Fill(card, "Meadow")->Add<Image>(Sprites::Get("home/meadow"), Image::Fit::Cover)->cornerRadius = theme::kCorner;
  TextLine(card, "Title", kit::Localized(title), 52, 62, 70);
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

Ref<Text> BuildQuestCount(Ref<Object> card, std::string name, const char* label, const char* icon, float x) {
  const Ref<Object> chip =
      kit::Plate(card, "Count", {.radius = Shape::kRound, .at = {x, -6}, .size = {336, 64}, .anchor = anchor::kLeft})
          ->Node();
  kit::Icon(chip, "Icon", {.icon = icon, .color = theme::kTeal, .at = {-128, 0}, .size = {40, 40}});
  kit::Label(chip, "Label",
             {.text = kit::Localized(label), .fontSize = 34, .align = Align::Start, .at = {-22, 0}, .size = {150, 50}});
  return kit::Label(chip, std::move(name),
                    {.fontSize = 36, .color = theme::kTeal, .align = Align::End, .at = {96, 0}, .size = {96, 50}});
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
    const float width = notches->Size().x;
    for (int i = 1; i < steps; ++i) {
      const Vec2 at{width * (static_cast<float>(i) / static_cast<float>(steps) - 0.5f), 0};
      kit::Plate(notches, "Notch",
                 {.color = kWhite.WithAlpha(0.9f), .radius = Shape::kRound, .at = at, .size = Vec2(kSide)});
    }
  }

 private:
  int shown_ = 0;
};

Ref<DailyQuestUI> BuildQuestCard(PageScroller& carousel) {
  const Ref<Object> card = BuildCard(carousel, "DailyQuestUI", "daily_quests", Color::Hex(0xA9DCF2));
  const Ref<DailyQuestUI> quest = card->Add<DailyQuestUI>();
  quest->questProgressText = BuildQuestCount(card, "questProgressText", "collection_main", "picture", 208);
  quest->txtPicEditorFinish = BuildQuestCount(card, "txtPicEditorFinish", "collection_special", "sparkle", 560);
  quest->fillProgressImage =
      kit::ProgressBar(card, "Progress", "fillProgressImage",
                       {.color = theme::kCoral, .at = {560, 58}, .size = {336, 26}, .anchor = anchor::kLeft});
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

void BuildPageMarkers(Ref<Object> root, UIHomeScene& ui) {
  constexpr float kSpacing = 34;
  const int count = ui.carousel->PageCount();
  // On a ground of their own, or they would pass for more of the meadow's flowers.
  const Ref<Object> ground =
      kit::Plate(
          root, "Steps",
          {.radius = Shape::kRound, .at = {0, 18}, .size = {count * kSpacing + 14, 36}, .anchor = anchor::kBottom})
          ->Node();
  for (int i = 0; i < count; ++i) {
    const Vec2 at{(i - (count - 1) / 2.f) * kSpacing, 0};
    const Ref<Object> marker = kit::Plate(ground, "Step", {.color = theme::kTeal, .at = at, .size = {18, 18}})->Node();
    kit::Plate(marker, "Cover", {.color = theme::kSand, .size = {20, 20}});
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

/*
 * Builds the home screen's story tab and the small widget that collects tokens. The tab reads the
 * chapter list into `home.dataStory`, then gives `StoryControllerUI` a hidden card as a template
 * and an empty scrolling list to fill; no card is made per chapter here. The widget's parts are
 * handed to `HelpStory` in the same way, through fields. Positions are worked out from the card's
 * measures, so a change to one of those usually moves several parts.
 */
#include "scenes/kit/kit.h"
#include "scenes/story/chapter_files.h"
#include "scenes/story/story_layouts.h"
#include "screens/home/home_scene.h"
#include "story/home/help_story.h"
#include "story/home/story_controller_ui.h"

namespace pelmora {
namespace {

using namespace anchor;

constexpr float kHeaderHeight = 140;
constexpr Vec2 kCardSize{1024, 424};
constexpr float kCardGap = 36;
constexpr Vec2 kPictureSize{456, 380};
/// The column of words, from the card's left.
constexpr float kWordsX = 750, kWordsWidth = 480;

/// A pill with a token on it and a count, which is returned.
Ref<Text> TokenCount(const Ref<Object>& pill, std::string name) {
  kit::Icon(pill, "Token", {.icon = "token", .at = {56, 2}, .size = {76, 76}, .anchor = kLeft});
  const Ref<Text> count = kit::Label(pill, std::move(name), {.fontSize = theme::kButtonTextSize});
  // The token reaches from x = 18 to 94, so the count starts right beside it and takes the rest of
  // the pill but for 20.
  count->Node().Stretch({.left = 92, .right = 20});
  // Keeps a long count on one line, as the pill has no room for a second.
  count->style.wraps = false;
  return count;
}

void BuildCardPicture(const Ref<Object>& face, StoryElementUI& card) {
  // The centre is half a picture in from a margin of 22. The picture's height of 380 in a card of
  // 424 leaves the same 22 above and below.
  card.icon = kit::Icon(face, "icon", {.at = {22 + kPictureSize.x / 2, 0}, .size = kPictureSize, .anchor = kLeft});
  card.icon->cornerRadius = 24;
  const Ref<Object> picture = card.icon->Node();
  const Ref<Object> number =
      kit::Card(picture, "Number", {.radius = 38, .at = {54, -52}, .size = {76, 76}, .anchor = kTopLeft});
  card.txtNumber = kit::Label(number, "txtNumber", {.fontSize = theme::kButtonTextSize});
  card.objLock = kit::Plate(picture, "objLock",
                            {.color = theme::kInk.WithAlpha(0.8f), .radius = Shape::kRound, .size = {140, 140}})
                     ->Node();
  kit::Icon(card.objLock, "Icon", {.icon = "lock", .size = {84, 84}});
  // The lock shown above is a fixed icon. This second sprite is merely loaded and handed over with
  // the card.
  card.unlock = Sprites::Get("ui/unlock");
}

/// One of the three is shown at the card's foot.
void BuildCardBadges(const Ref<Object>& face, StoryElementUI& card) {
  // Lines up the left edges of badges of different widths with the words. For a width of 340 the
  // centre is 750 - 70 = 680 and the left edge 680 - 170 = 510; for 220 it is 620 - 110 = 510,
  // which is also where the title starts.
  const auto foot = [](float width) { return Vec2(kWordsX + (width - kWordsWidth) / 2, 76); };
  const Ref<Button> play = kit::Button(face, "objContinue",
                                       {.label = kit::Localized("story_continue"),
                                        .icon = "play",
                                        .at = foot(340),
                                        .size = {340, 104},
                                        .anchor = kBottomLeft});
  // It only looks like a button: the whole card is one.
  play->SetEnabled(false);
  card.objContinue = play->Node();

  const Ref<Shape> cost = kit::Plate(
      face, "Cost",
      {.color = theme::kSand, .radius = Shape::kRound, .at = foot(220), .size = {220, 92}, .anchor = kBottomLeft});
  card.txtCurrentJigsaw = TokenCount(cost->Node(), "txtCurrentJigsaw");

  card.complete = kit::Plate(face, "complete",
                             {.color = Lerp(theme::kSun, kWhite, 0.6f),
                              .radius = Shape::kRound,
                              .at = foot(310),
                              .size = {310, 92},
                              .anchor = kBottomLeft})
                      ->Node();
  kit::Icon(card.complete, "Star", {.icon = "star", .at = {54, 2}, .size = {68, 68}, .anchor = kLeft});
  kit::Label(card.complete, "Label", {.text = kit::Localized("story_finished"), .at = {34, 0}, .size = {210, 80}});
}

Ref<StoryElementUI> BuildCardTemplate(const Ref<Object>& tab) {
  // The row is higher than its card by the gap, 460 against 424, so there are 18 free above and
  // below each card and the list needs no spacing of its own.
  const Ref<Object> row = kit::Group(tab, "elementUI", {.size = kCardSize + Vec2(0, kCardGap)});
  // The template itself stays hidden; copies have to be switched on.
  row->SetActive(false);
  const Ref<StoryElementUI> card = row->Add<StoryElementUI>();
  const Ref<Object> face = kit::Card(row, "btnSelectStoryLevel", {.size = kCardSize});
  // The button sits on the face, so a tap in the gap between two cards selects nothing.
  card->btnSelectStoryLevel = face->Add<Button>();
  BuildCardPicture(face, *card);
  card->txtTitle = kit::Label(
      face, "txtTitle",
      {.fontSize = 48, .align = Align::Start, .at = {kWordsX, -60}, .size = {kWordsWidth, 70}, .anchor = kTopLeft});
  // The title has a single line's room, 70 high, and the text begins close under it.
  card->txtTitle->style.wraps = false;
  // The text reaches from 100 to 284 below the card's top. The tallest badge begins at 296, so a
  // higher text box would run into it.
  card->txtContent = kit::Label(face, "txtContent",
                                {.text = kit::Localized("story_locked_text"),
                                 .fontSize = 34,
                                 .color = theme::kMuted,
                                 .align = Align::Start,
                                 .at = {kWordsX, -192},
                                 .size = {kWordsWidth, 184},
                                 .anchor = kTopLeft});
  card->txtContent->style.verticalAlign = Align::Start;
  BuildCardBadges(face, *card);
  return card;
}

void BuildHeader(const Ref<Object>& tab, StoryControllerUI& story) {
  // The centre lies half a header down, so the header fills exactly the strip that the list leaves
  // free at the top.
  const Ref<Object> header = kit::Group(tab, "Header", {{0, -kHeaderHeight / 2}, {kCardSize.x, kHeaderHeight}, kTop});
  kit::Label(header, "Title",
             {.text = kit::Localized("story_title"),
              .fontSize = 52,
              .align = Align::Start,
              .at = {380, 22},
              .size = {740, 70},
              .anchor = kLeft});
  kit::Label(header, "Subtitle",
             {.text = kit::Localized("story_subtitle"),
              .fontSize = theme::kSmallestTextSize,
              .color = theme::kMuted,
              .align = Align::Start,
              .at = {380, -32},
              .size = {740, 46},
              .anchor = kLeft});
  // Half its width in from the right, the pill ends flush with the header. It starts at 1024 - 230
  // = 794, clear of the title, which ends at 750.
  story.txtJigsaw = TokenCount(
      kit::Card(header, "Tokens", {.radius = 48, .at = {-115, 0}, .size = {230, 96}, .anchor = kRight}), "txtJigsaw");
}

}  // namespace

void BuildStoryTab(Ref<Object> tab, HomeScene& home) {
  home.dataStory = ReadChapterList();
  const Ref<StoryControllerUI> story = tab->Add<StoryControllerUI>();
  story->homeScene = home;
  story->elementUI = BuildCardTemplate(tab);
  story->list = ScrollView::Build(*kit::Fill(tab, "Chapters", {.top = kHeaderHeight}), Axis::Vertical);
  // With the 18 inside the first row, the padding puts the first card 32 below the list's top. The
  // fade reaches down to 18, so it does not touch that card before the list is scrolled.
  story->list->content->Add<LineLayout>(Axis::Vertical)->padding = {.top = 14, .bottom = 20};
  // Lets the content grow with its rows, which is what gives the list something to scroll.
  story->list->content->Add<SizeFitter>(Axis::Vertical);
  // Cards fade out under the header rather than being cut off.
  const Ref<Shape> fade = kit::Plate(
      tab, "Fade",
      {.color = theme::kPaper, .radius = 0, .at = {0, -kHeaderHeight - 8}, .size = {1080, 20}, .anchor = kTop});
  fade->bottomColor = theme::kPaper.WithAlpha(0);
  BuildHeader(tab, *story);
}

void BuildStoryWidget(Ref<Object> slot, HomeScene& home) {
  // The component goes on the slot and not on the body, so switching the body off to close the
  // widget leaves the component's own object on.
  HelpStory& widget = *(home.helpStory = slot->Add<HelpStory>());
  widget.homeScene = home;
  const Ref<Object> body = kit::Card(slot, "helpStory", {.radius = 56, .size = {410, 112}});
  body->SetActive(false);
  widget.btn = body->Add<Button>();
  // The rim is 124 across in a body 112 high, so it stands out by 6 at the top, the bottom and the
  // left. The icon of 112 inside it leaves a ring 6 wide.
  const Ref<Object> rim =
      kit::Plate(body, "Rim",
                 {.color = theme::kSun, .radius = Shape::kRound, .at = {56, 0}, .size = {124, 124}, .anchor = kLeft})
          ->Node();
  widget.icon = kit::Icon(rim, "icon", {.size = {112, 112}});
  // Both fields name the same object: the place where the tokens' flight ends is the token icon
  // itself.
  widget.posEnd = widget.posIconJig =
      kit::Icon(body, "posIconJig", {.icon = "token", .at = {166, 16}, .size = {62, 62}, .anchor = kLeft})->Node();
  widget.txtJigsaw =
      kit::Label(body, "txtWidgetJigsaw",
                 {.fontSize = theme::kButtonTextSize, .at = {240, 16}, .size = {84, 60}, .anchor = kLeft});
  widget.txtJigsaw->style.wraps = false;
  widget.txtCost = kit::Label(body, "txtCost",
                              {.fontSize = 36,
                               .color = theme::kMuted,
                               .align = Align::Start,
                               .at = {334, 14},
                               .size = {100, 60},
                               .anchor = kLeft});
  widget.fillProgress = kit::ProgressBar(body, "Track", "fillProgress",
                                         {.color = theme::kTeal, .at = {252, -30}, .size = {228, 20}, .anchor = kLeft});
  widget.iconHelp = kit::Badge(body, "iconHelp", {.text = "!", .at = {-16, -12}, .size = {54, 54}});
  // The mark starts hidden, apart from the body's own state, so opening the widget does not bring
  // it up.
  widget.iconHelp->SetActive(false);
}

}  // namespace pelmora

/*
 * Builds the game's own ad cards: a full-screen ad, a banner in two looks and the short notice of
 * an ad break. The first two are decorated with level previews already on disk, which are shuffled
 * once for each card and then used up one by one as prints are added. The full-screen builder
 * hands its changing parts to `FullScreenAd`, which is given the countdown, the progress bar and
 * the close button. `RegisterAdCards` ties each builder to its template name.
 */
#include "scenes/services/ad_cards.h"

#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "jigsaw/content/static_controller.h"
#include "platform/local/house_ads.h"
#include "scenes/kit/kit.h"
#include "screens/popups/path_prefabs.h"
#include "services/ads/ad_break_box.h"

namespace pelmora {
namespace {

using kit::Localized;
using platform::BannerSlot;
using platform::FullScreenAd;

/// Over the scene and under every popup, so that a banner can hide no control of theirs.
constexpr int kBannerOrder = 990;
/// Over the consent forms and the ad break.
constexpr int kFullScreenOrder = 10;
constexpr Color kNight = Color::Hex(0x2A2440);
// A picture's shape for a width of 1: a width of 420 gives 420 by 504.
constexpr Vec2 kPictureShape{1, 1.2f};

/// The previews that are on disk, in random order: an ad downloads nothing.
std::vector<std::string> ShuffledPreviews() {
  // The list may come back empty, or shorter than the number of prints; `AddPrint` copes with
  // both.
  std::vector<std::string> ids;
  for (const LevelData& level : LevelConfigUtilities::NormalLevelList()) {
    if (StaticController::Instance()->IsResourceExist(level.previewImageId)) ids.push_back(level.previewImageId);
  }
  Random::Shuffle(ids);
  return ids;
}

/// A print with a white border. It shows the game's emblem until the picture taken from `previews` has loaded.
Ref<Object> AddPrint(const Ref<Object>& parent, std::vector<std::string>& previews, Vec2 at, float width, float tilt) {
  // The border is a 28th of the width but at least 5: 20 for a width of 560, 15 for 420, and 5
  // instead of 3 for the banner's 84. The card's corners have twice the radius of the picture's,
  // so the border stays even around them.
  const float border = std::max(width / 28, 5.f);
  const Ref<Object> print =
      kit::Card(parent, "Print", {.radius = 2 * border, .at = at, .size = width * kPictureShape + 2 * border});
  print->rotation = tilt;
  const Ref<Image> image = kit::Icon(print, "Picture", {.icon = "app/emblem", .size = width * kPictureShape});
  image->cornerRadius = border;
  // With no preview left the emblem stays for good.
  if (previews.empty()) return print;
  // The picture may arrive later, so the callback holds the image itself. The fit changes together
  // with the sprite, so until then the emblem keeps its own.
  StaticController::Instance()->LoadSprite(previews.back(), {.owner = image, .success = [image](const Sprite& sprite) {
                                                               image->sprite = sprite;
                                                               image->fit = Image::Fit::Cover;
                                                             }});
  // `previews` belongs to the caller and is shortened here, so the next print takes another entry.
  previews.pop_back();
  return print;
}

void AddTestMark(const Ref<Object>& parent, Vec2 at, Vec2 anchor) {
  const Ref<Shape> pill = kit::Plate(
      parent, "AdMark", {.color = theme::kSun, .radius = Shape::kRound, .at = at, .size = {170, 56}, .anchor = anchor});
  kit::Label(pill->Node(), "Label", {.text = Localized("ad_mark"), .fontSize = theme::kSmallestTextSize});
}

void AddRewardStatus(const Ref<Object>& root, FullScreenAd& ad) {
  // Under the words, with which it keeps on a taller screen rather than with the screen's foot.
  const kit::Spot spot{.at = {0, -730}, .size = {700, 150}};
  // The waiting group and the earned plate lie on the same spot, one to take the place of the
  // other. Both are handed to `ad`, and neither is hidden here.
  ad.waiting = kit::Group(root, "adWaiting", spot);
  kit::Label(ad.waiting, "Label",
             {.text = Localized("ad_reward_in"), .fontSize = 44, .color = kWhite, .at = {-30, 36}, .size = {300, 70}});
  ad.countdown =
      kit::Label(ad.waiting, "adCountdown", {.fontSize = 56, .color = theme::kSun, .at = {120, 38}, .size = {70, 80}});
  ad.progress = kit::ProgressBar(ad.waiting, "Track", "adProgress",
                                 {.color = theme::kSun, .radius = Shape::kRound, .at = {0, -40}, .size = {660, 32}});
  // The plate takes its place and anchor from `spot` but has a size of its own, 520 by 110.
  ad.earned =
      kit::Plate(
          root, "adEarned",
          {.color = theme::kTeal, .radius = Shape::kRound, .at = spot.at, .size = {520, 110}, .anchor = spot.anchor})
          ->Node();
  kit::Icon(ad.earned, "Icon", {.icon = "check", .at = {-180, 0}, .size = {60, 60}});
  kit::Label(
      ad.earned, "Label",
      {.text = Localized("ad_reward_earned"), .fontSize = 44, .color = kWhite, .at = {34, 0}, .size = {380, 80}});
}

void BuildFullScreenAd(Ref<Object> root) {
  root->Add<Canvas>(CanvasLayer::Overlay, kFullScreenOrder);
  const Ref<FullScreenAd> ad = root->Add<FullScreenAd>();
  const Ref<Shape> ground = kit::Plate(root, "Ground", {.color = Lerp(theme::kInk, theme::kTeal, 0.3f), .radius = 0});
  ground->bottomColor = kNight;
  // The ground takes the touches that miss the close button, so they don't reach what lies
  // beneath.
  ground->raycastTarget = true;

  std::vector<std::string> previews = ShuffledPreviews();
  // The two side prints come first and the large middle one last, so that it overlaps them both.
  AddPrint(root, previews, {-250, 290}, 420, 11);
  AddPrint(root, previews, {250, 290}, 420, -11);
  AddPrint(root, previews, {0, 250}, 560, -1.5f);
  kit::Label(root, "Headline",
             {.text = Localized("ad_headline"), .fontSize = 88, .color = kWhite, .at = {0, -250}, .size = {960, 130}});
  kit::Label(
      root, "Text",
      {.text = Localized("ad_text"), .fontSize = 48, .color = theme::kSand, .at = {0, -400}, .size = {900, 150}});

  AddRewardStatus(root, *ad);
  AddTestMark(root, {135, -110}, anchor::kTopLeft);
  ad->adClose = kit::IconButton(root, "adClose", {.icon = "close", .at = {-110, -110}, .anchor = anchor::kTopRight});
}

/// The strip along the bottom of the screen, with `prints` pictures at its left.
void BuildBanner(const Ref<Object>& root, Color color, int prints) {
  constexpr float kHeight = theme::kBannerHeight - 16, kPrintPitch = 92;
  root->Add<Canvas>(CanvasLayer::Default, kBannerOrder);
  // With its upper anchor brought down to 0 the strip hangs on the screen's lower edge and
  // `size.y` becomes its real height. Its position is that of its centre, hence half the height.
  // The width is left alone and still follows the screen.
  root->anchorMax.y = 0;
  root->size.y = kHeight;
  root->position.y = kHeight / 2;
  // The prints are tilted and nearly 111 high before that; whatever sticks out of the strip is cut
  // off.
  root->Add<Clip>();
  kit::Plate(root, "Ground", {.color = color, .radius = 0})->raycastTarget = true;

  std::vector<std::string> previews = ShuffledPreviews();
  // `x` is the centre of the next print and, after the loop, tells the lines of text where to
  // start. One print leaves it at -364 and three leave it at -180.
  float x = -456;
  for (int i = 0; i < prints; ++i, x += kPrintPitch) AddPrint(root, previews, {x, 0}, 84, i % 2 == 0 ? 5 : -5);
  // Reads `x` by reference, so call it only after the loop. The text starts at `x - 10`; after
  // three prints it runs from -190 to 270, clear of the mark, which begins at 335.
  const auto addLine = [&](const char* name, const char* key, float fontSize, float y) {
    constexpr float kWidth = 460;
    kit::Label(root, name,
               {.text = Localized(key),
                .fontSize = fontSize,
                .color = kit::InkOn(color),
                .align = Align::Start,
                .at = {x - 10 + kWidth / 2, y},
                .size = {kWidth, 60}});
  };
  addLine("Name", "game_name", 44, 24);
  addLine("Text", "ad_banner_text", theme::kSmallestTextSize, -26);
  AddTestMark(root, {420, 0}, anchor::kCenter);
}

void BuildAdBreakBox(Ref<Object> root) {
  root->Add<Canvas>(CanvasLayer::Overlay);
  root->Add<AdBreakBox>();
  // Fills the screen behind the card and takes the touches, so the scene can't be used during the
  // notice.
  kit::Plate(root, "Dim", {.color = theme::kInk.WithAlpha(0.45f), .radius = 0})->raycastTarget = true;
  const Ref<Object> card =
      kit::Card(root, "Panel", {.color = theme::kPaper, .radius = Shape::kRound, .size = {560, 170}});
  kit::Icon(card, "Icon", {.icon = "video", .color = theme::kTeal, .at = {-170, 0}, .size = {92, 92}});
  kit::Label(card, "Label",
             {.text = Localized("ad_break"), .fontSize = theme::kTitleSize, .at = {56, 0}, .size = {340, 110}});
}

}  // namespace

void RegisterAdCards() {
  Templates::Register(FullScreenAd::kTemplate, BuildFullScreenAd);
  // Both banners come from one builder: a light one with a single print, and below it a dark one
  // with three.
  Templates::Register(BannerSlot::kPlain, [](Ref<Object> root) { BuildBanner(root, theme::kCard, 1); });
  Templates::Register(BannerSlot::kCollapsible, [](Ref<Object> root) { BuildBanner(root, theme::kInk, 3); });
  Templates::Register(PathPrefabs::AD_BREAK_BOX, BuildAdBreakBox);
}

}  // namespace pelmora

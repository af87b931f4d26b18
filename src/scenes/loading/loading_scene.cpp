/*
 * Lays out the first scene from back to front: the landscape, the logo, then the card with the
 * loading text and bar. The clouds and the loose emblem piece move by endless tweens, so nothing
 * here needs an update of its own. The app root comes last and is handed the finished
 * `StartLoading`.
 */
#include "scenes/loading/loading_scene.h"

#include "app/game_controller.h"
#include "app/start_loading.h"
#include "engine/anim/tween.h"
#include "scenes/kit/kit.h"
#include "scenes/loading/app_root.h"

namespace pelmora {
namespace {

constexpr Color kMorningSky = Color::Hex(0xBFE4F0);

/// Moves an object to and fro by `reach`, for ever.
void Drift(const Ref<Object>& object, Vec2 reach, float seconds) {
  // The goal is worked out once, from where the object stands now, so place it before calling
  // this. The logo's piece swings from (138, 176) to (148, 198) and back, and never to the other
  // side of its start.
  tween::Position(object, object->position + reach, seconds)
      .Eased(Ease::InOutSine)
      .Loops(Tween::kForever, LoopKind::Yoyo);
}

void AddLandscape(const Ref<Object>& root) {
  kit::Plate(root, "Backdrop", {.color = theme::kPaper, .radius = 0});
  const Ref<Shape> sky = kit::Plate(root, "Sky", {.color = kMorningSky, .radius = 0});
  // The sky fades into the backdrop's own colour, so no edge shows where it ends, 42% of the way
  // up.
  sky->bottomColor = theme::kPaper;
  sky->Node().anchorMin.y = 0.42f;

  struct Cloud {
    Vec2 at;
    float width;
    float reach;
  };
  // `reach` is signed so that each cloud drifts towards the middle and back: the first from x -370
  // to -310, the second from 330 to 280.
  for (const Cloud cloud : {Cloud{{-370, -190}, 320, 60}, Cloud{{330, -110}, 220, -50}, Cloud{{470, -800}, 260, -40},
                            Cloud{{-470, -690}, 180, 40}}) {
    const Ref<Image> image = kit::Icon(root, "Cloud",
                                       {.icon = "app/cloud",
                                        .color = kWhite.WithAlpha(0.85f),
                                        .at = cloud.at,
                                        .size = Vec2(cloud.width),
                                        .anchor = anchor::kTop});
    Drift(image->Node(), {cloud.reach, 0}, 7);
  }
  // The centre is at 309 and half the height is 310, so the foot runs one unit past the screen's
  // edge and leaves no gap.
  kit::Icon(root, "Meadow", {.icon = "app/meadow", .at = {0, 309}, .size = {1440, 620}, .anchor = anchor::kBottom});
}

void AddLogo(const Ref<Object>& root) {
  const Ref<Object> logo = kit::Group(root, "Logo", {.at = {0, 390}});
  kit::Icon(logo, "Emblem", {.icon = "app/emblem", .size = {600, 600}})->Node().rotation = 4;
  const Ref<Object> piece =
      kit::Icon(logo, "LastPiece", {.icon = "app/emblem_piece", .at = {138, 176}, .size = {360, 360}})->Node();
  piece->rotation = -9;
  Drift(piece, {10, 22}, 1.2f);

  const Ref<Text> name = kit::Label(
      logo, "Name", {.text = kit::Localized("game_name"), .fontSize = 200, .at = {0, -420}, .size = {1000, 260}});
  name->style.outline = 10;
  name->style.outlineColor = kWhite;
  const Ref<Shape> band =
      kit::Plate(logo, "Band", {.color = theme::kCoral, .radius = Shape::kRound, .at = {0, -585}, .size = {480, 88}});
  kit::Label(band->Node(), "Tagline", {.text = kit::Localized("game_tagline"), .fontSize = 50, .color = kWhite});
}

}  // namespace

void BuildLoadingScene(Ref<Object> root) {
  AddLandscape(root);
  AddLogo(root);

  // Reaches from 186 to 386 above the screen's foot, clear of the banner's 160.
  const Ref<Object> card =
      kit::Card(root, "Progress", {.radius = 54, .at = {0, 286}, .size = {760, 200}, .anchor = anchor::kBottom});
  const Ref<StartLoading> screen = card->Add<StartLoading>();
  screen->txtLoading =
      kit::Label(card, "txtLoading", {.text = "LOADING", .fontSize = 44, .at = {0, 42}, .size = {680, 96}});
  screen->progressBar =
      kit::ProgressBar(card, "Track", "progressBar",
                       {.color = theme::kTeal, .radius = Shape::kRound, .at = {0, -44}, .size = {660, 44}});
  BuildAppRoot(root)->startLoading = screen;
}

}  // namespace pelmora

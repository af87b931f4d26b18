/*
 * Assembles a dialog from kit parts: a darkening sheet first, then the paper panel over it, then a
 * stitched line and, given a title, a ribbon. The sheet and the panel are siblings under `root`,
 * and callers add their content to the returned panel. The sheet restarts its own fade whenever it
 * is enabled.
 */
#include "scenes/kit/dialog.h"

#include "engine/anim/tween.h"

namespace pelmora::kit {
namespace {

/// The sheet behind a dialog, which darkens softly each time it appears.
class Dim : public Shape {
 public:
  Dim() : Shape(theme::kInk) { raycastTarget = true; }

  void OnEnable() override {
    // Without this reset a second showing would start from the alpha that the last fade reached.
    color.a = 0;
    tween::Fade(this, kAlpha, kFadeTime).Unscaled();
  }

 private:
  static constexpr float kAlpha = 0.72f;
  static constexpr float kFadeTime = 0.25f;
};

// At the default width of 900 the band is 590 wide. Each tail is centred 301 from the middle and
// 112 wide, so 50 pixels of it are tucked under the band, which is why the tails come first.
void AddRibbon(const Ref<Object>& panel, const DialogLook& look) {
  const Vec2 size{look.width - 310, 132};
  const Ref<Object> ribbon = Group(panel, "Ribbon", {.at = {0, -6}, .size = size, .anchor = anchor::kTop});
  const Color shade = look.color * Color{0.76f, 0.74f, 0.76f};
  for (const float side : {-1.f, 1.f}) {
    const Ref<Image> tail =
        Icon(ribbon, "Tail",
             {.icon = "ribbon_tail", .color = shade, .at = {side * (size.x / 2 + 6), -22}, .size = {112, 112}});
    // A scale of -1 mirrors the left tail.
    tail->Node().scale.x = side;
  }
  Plate(ribbon, "Face", {.color = Lerp(look.color, kWhite, 0.12f), .radius = 28})->bottomColor = look.color;
  Label(ribbon, "Title",
        {.text = look.title, .fontSize = theme::kTitleSize, .color = InkOn(look.color), .size = size - Vec2(60, 0)})
      ->style.wraps = false;
}

}  // namespace

Ref<Object> Dialog(Ref<Object> root, DialogLook look) {
  constexpr float kStitch = 18;
  Fill(root, "Dim")->Add<Dim>()->Node().Add<engine::Dimmer>();
  const Ref<Object> panel =
      Card(root, "Panel", {.color = theme::kPaper, .radius = 54, .at = {0, 40}, .size = {look.width, look.height}});
  panel->Add<Blocker>();
  const Ref<Shape> line = Plate(panel, "Line", {.color = theme::kSand});
  line->stroke = 4;
  line->Node().Stretch({kStitch, kStitch, kStitch, kStitch});
  if (!look.title.empty()) AddRibbon(panel, look);
  return panel;
}

Ref<engine::Button> CloseButton(Ref<Object> panel, std::string name) {
  return Button(panel, std::move(name),
                {.icon = "close",
                 .color = theme::kCoral,
                 .at = {-18, -18},
                 .size = Vec2(theme::kButtonSide),
                 .anchor = anchor::kTopRight,
                 .radius = Shape::kRound});
}

}  // namespace pelmora::kit

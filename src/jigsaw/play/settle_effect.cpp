/*
 * Flashes a picture, then lets it appear through a dissolve or, if it stays whole, crosses it with
 * a gleam. `Flash` raises the tint, gives the picture its own material at the peak and resets
 * `fadeValue`. `Dissolve` advances that value frame by frame, and `Paint` reads both values from
 * the material at each draw. `Flash` does not itself start `Dissolve`, which counts on from
 * whatever `fadeValue` holds.
 */
#include "jigsaw/play/settle_effect.h"

#include "engine/anim/tween.h"
#include "engine/core/scenes.h"
#include "engine/render/texture.h"
#include "engine/ui/presenter.h"

namespace pelmora {
namespace {

constexpr float kPopScale = 1.07f, kPopTime = 0.175f;
constexpr float kFlashTint = 0.55f, kFlashTime = 0.325f;
// From 0 this takes about 40 steps, one a frame, so the dissolve's length in seconds follows the
// frame rate.
constexpr float kDissolveStep = 0.025f;

/// A soft band of light in the sprite's own shape, `progress` of the way from its top left to its bottom right.
void PaintGleam(Presenter& presenter, const Sprite& sprite, const Rect& rect, float progress) {
  constexpr int kCells = 12;
  constexpr float kHalfWidth = 0.2f, kOpacity = 0.55f;
  // Runs from -0.2 to 1.2, so that the band lies wholly off the picture at both ends; at progress
  // 0.5 it is centred on the middle.
  const float middle = Lerp(-kHalfWidth, 1 + kHalfWidth, progress);
  std::vector<MeshPoint> points;
  std::vector<std::uint16_t> triangles;
  for (int row = 0; row <= kCells; ++row) {
    for (int column = 0; column <= kCells; ++column) {
      const Vec2 share = Vec2(column, row) / static_cast<float>(kCells);
      const float nearness = Clamp01(1 - std::abs((share.x + share.y) / 2 - middle) / kHalfWidth);
      // Each row has 13 points, so the one directly above point 20 is point 7.
      const int at = static_cast<int>(points.size()), above = at - kCells - 1;
      // `share` counts down from the top, while the rect's y grows upward, hence the flip for the
      // position alone.
      points.push_back({rect.min + rect.Size() * Vec2(share.x, 1 - share.y),
                        kWhite.WithAlpha(kOpacity * Evaluate(Ease::InOutSine, nearness)),
                        (sprite.source.min + sprite.source.Size() * share) / sprite.texture->Size()});
      if (row == 0 || column == 0) continue;
      for (const int corner : {above - 1, above, at - 1, above, at, at - 1}) triangles.push_back(corner);
    }
  }
  presenter.DrawMesh(points, triangles, sprite.texture, {.tint = 1});
}

}  // namespace

Ref<GameAssets> GameAssets::Instance() {
  static Ref<GameAssets> instance;
  // Dormant, so that it outlives scenes and can be made while the tree is being drawn.
  if (!instance) instance = Templates::Load("GameAssets")->Get<GameAssets>();
  return instance;
}

void SettleImage::Paint(Presenter& presenter, const Rect& rect) {
  if (color.a <= 0) return;
  const auto [tint, dissolve] = Material();
  effects = {.tint = tint, .dissolve = staysWhole ? 1 : dissolve};
  Image::Paint(presenter, rect);
  if (staysWhole && dissolve > 0 && dissolve < 1) PaintGleam(presenter, sprite, rect, dissolve);
}

void SettleEffect::Flash(Action then) {
  const Ref<Object> picture = thumnails->Node();
  const auto tint = [this](float from, float to) {
    return tween::Progress(this, kFlashTime, [this, from, to](float t) {
      thumnails->Material()._StrongTintFade = colorValue = Lerp(from, to, t);
    });
  };
  thumnails->Material()._StrongTintFade = colorValue;
  tint(colorValue, kFlashTint).OnComplete(this, [this, tint, then = std::move(then)] {
    // A copy, so that this dissolve leaves other pictures alone. It brings its own tint value, so
    // the present one is put back to let the flash fade without a jump.
    thumnails->material = std::make_shared<SettleMaterial>(GameAssets::Instance()->_shaderChange);
    thumnails->material->_StrongTintFade = colorValue;
    tint(colorValue, 0);
    fadeValue = 0;
    goalsPostCoroutine.Stop();
    Call(then);
  });
  Sequence(picture)
      .Append(tween::Scale(picture, kPopScale, kPopTime))
      .Append(tween::Scale(picture, 1, kPopTime).Eased(Ease::InQuad));
}

Routine SettleEffect::Dissolve() {
  while (true) {
    fadeValue += kDissolveStep;
    thumnails->Material()._FullAlphaDissolveFade = std::min(fadeValue, 1.f);
    if (fadeValue >= 1) co_return;
    co_await NextFrame();
  }
}

}  // namespace pelmora

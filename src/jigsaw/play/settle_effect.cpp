#include "jigsaw/play/settle_effect.h"

#include "engine/anim/tween.h"
#include "engine/core/scenes.h"

namespace pelmora {
namespace {

constexpr float kPopScale = 1.07f, kPopTime = 0.175f;
constexpr float kFlashTint = 0.55f, kFlashTime = 0.325f;
constexpr float kDissolveStep = 0.025f;
constexpr float kShimmerOpacity = 0.45f;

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
  if (!staysWhole || dissolve <= 0 || dissolve >= 1) return;
  effects.dissolve = dissolve;
  const Color own = std::exchange(color, color.WithAlpha(color.a * kShimmerOpacity));
  Image::Paint(presenter, rect);
  color = own;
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

Routine SettleEffect::Dissolve(Action eachFrame) {
  while (true) {
    Call(eachFrame);
    fadeValue += kDissolveStep;
    thumnails->Material()._FullAlphaDissolveFade = std::min(fadeValue, 1.f);
    if (fadeValue >= 1) co_return;
    co_await NextFrame();
  }
}

}  // namespace pelmora

#include "jigsaw/play/play_scene.h"

#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "jigsaw/board/data_level_save.h"

namespace pelmora {
namespace {

constexpr float kReferenceAspect = 0.5625f;
/// How much taller than 9:16 a screen must be to be refitted.
constexpr float kTallScreen = 1.1f;
constexpr float kTallScreenScale = 0.9f;
constexpr float kIrisCloseTime = 0.5f, kIrisOpenTime = 1;
constexpr Vec2 kIrisOpen{1700, 1700};
constexpr float kWinShrink = 1.125f, kWinShrinkTime = 0.5f;

Routine CloseAndOpen(Ref<Object> iris, Action whenClosed) {
  co_await tween::Size(iris, Vec2(0), kIrisCloseTime);
  Call(whenClosed);
  co_await tween::Size(iris, kIrisOpen, kIrisOpenTime);
  iris->Destroy();
}

}  // namespace

void PlayScene::SetSolutionScreen() {
  const float tallness = kReferenceAspect / Screen::Aspect();
  Log::Info("{}number", tallness);
  if (tallness <= kTallScreen) return;
  for (const Ref<Object>& layer : {rectMid, rectMask}) {
    layer->scale = Vec2(tallness / kTallScreen * kTallScreenScale);
    layer->position.y *= tallness / kTallScreen;
  }
}

void PlayScene::PlayIris(const Ref<Object>& mask, Action whenClosed) {
  StartRoutine(CloseAndOpen(Instantiate(mask, maskLevel), std::move(whenClosed)));
}

void PlayScene::ScaleLevelWin(Action finish, int point) {
  const Vec2 scale = rectMid->scale / kWinShrink;
  tween::Scale(rectMid, scale, kWinShrinkTime);
  tween::Scale(rectMask, scale, kWinShrinkTime).OnComplete(this, [this, finish = std::move(finish), point] {
    SetPointLevel(point);
    Call(finish);
  });
}

void PlayScene::SetPointLevel(int point) {
  // Started here because the points panel is still hidden.
  StartRoutine(animPoint->UpdatePointUI(point));
  txtPoint->text = std::to_string(DataLevelSave::PointLevel);
}

Tween TintWhole(const Ref<Object>& object, Color to, float seconds) {
  const Ref<CanvasGroup> group = object->GetOrAdd<CanvasGroup>();
  tween::Kill(group);
  return tween::Value(group, group->color, to, seconds);
}

void SetWholeColor(const Ref<Object>& object, Color color) {
  const Ref<CanvasGroup> group = object->GetOrAdd<CanvasGroup>();
  tween::Kill(group);
  group->color = color;
}

}  // namespace pelmora

/*
 * Counts a shown total up to its new value, two points to a star, while
 * `DataLevelSave::PointLevel` runs down by the same steps. That shared value must hold the win's
 * points before `UpdatePointUI` starts, because the opening number is worked out from it. The
 * stars' tweens run beside the routine, which paces itself by its own pauses.
 */
#include "jigsaw/play/anim_point_ui.h"

#include "engine/anim/tween.h"
#include "jigsaw/board/data_level_save.h"

namespace pelmora {
namespace {

constexpr float kOpeningPause = 0.7f;
constexpr int kPointsPerStar = 2;
constexpr float kStarInterval = 0.3f;
constexpr float kStarStartAlpha = 0.3f, kStarFadeTime = 0.6f;
constexpr float kJumpHeight = Units(0.5f), kJumpTime = 0.8f;
constexpr float kIconBump = 1.1f, kTextBump = 1.2f, kBumpTime = 0.1f;

void Bump(const Ref<Object>& object, float scale) {
  // Both halves take 0.2 seconds together, so a bump is over before the next star's, 0.3 seconds
  // later.
  Sequence(object).Append(tween::Scale(object, scale, kBumpTime)).Append(tween::Scale(object, 1, kBumpTime));
}

}  // namespace

void BumpCounter(const Ref<Object>& icon, const Ref<Object>& number) {
  Bump(icon, kIconBump);
  Bump(number, kTextBump);
}

Routine AnimPointUI::UpdatePointUI(int point) {
  // With `point` 25 and `PointLevel` 5 it shows 20, then 22, 24 and 25, while `PointLevel` goes 3,
  // 1, -1; hence the clamp to 0 where that is shown.
  int shown = std::max(0, point - DataLevelSave::PointLevel);
  anim->SetEnabled(true);
  txtPoint->text = std::to_string(shown);
  Log::Debug("point {}, PointLevel {}, shown {}", point, DataLevelSave::PointLevel, shown);
  co_await Seconds(kOpeningPause);
  while (shown < point) {
    shown += std::min(kPointsPerStar, point - shown);
    DataLevelSave::PointLevel -= kPointsPerStar;
    SendStar();
    co_await Seconds(kStarInterval);
    BumpCounter(icon, txtPoint->Node());
    txtPoint->text = std::to_string(shown);
    txtCurrentPointLevel->text = std::to_string(std::max(0, DataLevelSave::PointLevel));
  }
  txtPoint->text = std::to_string(point);
  Call(whenCounted);
}

void AnimPointUI::SendStar() {
  const Ref<Object> flying = Instantiate(star, Node());
  flying->SetWorldPosition(iconPointLevel->WorldPosition());
  const Ref<Image> image = flying->Get<Image>();
  image->color = kWhite.WithAlpha(kStarStartAlpha);
  tween::Fade(image, 1, kStarFadeTime);
  tween::Jump(flying, icon->WorldPosition(), kJumpHeight, 1, kJumpTime).OnComplete(flying, [flying] {
    flying->SetActive(false);
  });
}

}  // namespace pelmora

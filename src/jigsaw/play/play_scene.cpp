/*
 * Handles what surrounds the puzzle on a play screen: the fit to tall screens, the iris between
 * levels, the hint button, the progress bar and the steps after a win. A win runs from
 * `ScaleLevelWin` through `SetPointLevel`, which starts the count-up in `AnimPointUI`, to the
 * caller's `finish`. The helpers at the end tint an object through a `CanvasGroup`, which they add
 * when it has none.
 */
#include "jigsaw/play/play_scene.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "jigsaw/board/data_level_save.h"
#include "screens/home/coin_panel.h"
#include "screens/popups/settings_box.h"
#include "services/ads/admob_ads.h"

namespace pelmora {
namespace {

constexpr float kReferenceAspect = 0.5625f;
/// How much taller than 9:16 a screen must be to be refitted.
constexpr float kTallScreen = 1.1f;
constexpr float kTallScreenScale = 0.9f;
constexpr float kIrisCloseTime = 0.5f, kIrisOpenTime = 1;
constexpr Vec2 kIrisOpen{1700, 1700};
constexpr float kWinShrink = 1.125f, kWinShrinkTime = 0.5f;
constexpr float kFillTime = 0.4f, kFullBar = 0.95f;
constexpr float kFocusScale = 1.1f, kFocusTime = 0.5f;
constexpr float kHintFadeTime = 0.5f;
constexpr Color kNoticeGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kButtonDelay = 1.3f, kButtonFadeTime = 0.3f;
constexpr float kBeckonDelay = 1, kBeckonScale = 1.25f, kBeckonTime = 0.5f;

Routine CloseAndOpen(Ref<Object> iris, Action whenClosed) {
  co_await tween::Size(iris, Vec2(0), kIrisCloseTime);
  // Runs while the iris is shut, the moment to swap what lies beneath it.
  Call(whenClosed);
  co_await tween::Size(iris, kIrisOpen, kIrisOpenTime);
  iris->Destroy();
}

}  // namespace

void PlayScene::SetSolutionScreen() {
  // A 1080 by 2400 screen has the aspect 0.45 and so a tallness of 1.25: the layers get the scale
  // 1.25 / 1.1 * 0.9, about 1.02, and `y` grows by about 1.14. Call it once per layout, since `y`
  // is multiplied in place and a second call would move the layers again.
  const float tallness = kReferenceAspect / Screen::Aspect();
  Log::Debug("{}number", tallness);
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
  // Taken from the current scale, so that a refit by `SetSolutionScreen` is kept. The mask gets
  // the board's scale, not a fraction of its own, so that the two still match.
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
  // `UpdatePointUI` takes nothing from `PointLevel` until its opening pause is over, so this shows
  // the win's points in full.
  txtPoint->text = std::to_string(DataLevelSave::PointLevel);
}

void PlayScene::SetTextHint() {
  const int hints = UseProfile::Hint();
  txtHint->text = std::to_string(hints);
  txtHint->Node().SetActive(hints > 0);
  iconAdsHint->SetActive(hints <= 0);
}

void PlayScene::FocusOnHintBtn(bool value) {
  enableHintFocus = value;
  // The swelling loops for ever, so it has to be killed before the button can go back to its
  // normal size.
  tween::Kill(hintBtn->Node());
  const Tween scaling = tween::Scale(hintBtn->Node(), value ? kFocusScale : 1, kFocusTime);
  if (value) scaling.Loops(Tween::kForever, LoopKind::Yoyo);
}

void PlayScene::RetireHintButton() {
  // Cleared before the fade, so that a tap on the vanishing button does nothing.
  hintBtn->onClick.Clear();
  FadeAndHide(hintBtn->Node(), kHintFadeTime);
}

void PlayScene::BuyHint(Action showMove, bool isNoticeShort, const std::string& levelText) {
  // Decided once, before anything is spent. A player with hints gets the move and pays one; a
  // player with none is offered a video, which gives the move itself and leaves the count alone.
  // Spending the last hint takes the count from 1 to 0, and `SetTextHint` then swaps the number
  // for the ad icon.
  const bool hasHint = UseProfile::Hint() > 0;
  hasHint ? feedback::Pulse() : feedback::Tap();
  if (hasHint) {
    showMove();
    UseProfile::SetHint(UseProfile::Hint() - 1);
  } else {
    const auto apologise = [this, isNoticeShort] {
      feedback::Notice(hintBtn->Node(), "No video at the moment!",
                       isNoticeShort ? feedback::NoticeStyle::Player : feedback::NoticeStyle::Text, kNoticeGrey);
    };
    GameController::Instance()->admobAds->ShowVideoReward(std::move(showMove), Owned(this, apologise), {},
                                                          ActionWatchVideo::Hint, levelText);
  }
  SetTextHint();
}

void PlayScene::OnClickSetting() {
  feedback::Tap();
  SettingsBox::Setup(false, {})->OnShow();
}

void PlayScene::FillProgressTo(float progress, float whenFull) {
  tween::Kill(fillProgress);
  tween::Fill(fillProgress, progress, kFillTime).OnComplete(this, [this, progress, whenFull] {
    // With `whenFull` 1, a progress of 0.96 jumps to a full bar once the fill ends, while 0.9
    // stays as it is.
    if (progress >= kFullBar) fillProgress->fillAmount = whenFull;
  });
}

void PlayScene::HideCounters() {
  fillProgressObj->SetActive(false);
  if (const Ref<CoinPanel> coins = Scenes::Find<CoinPanel>()) coins->Node().SetActive(false);
}

void PlayScene::Offer(const Ref<Button>& button, Action handler) {
  // Old handlers go at once, but the new one is connected only when the button is fully visible,
  // 1.3 + 0.3 = 1.6 seconds later, so that an early tap does not set it off.
  button->onClick.Clear();
  SetWholeColor(button->Node(), kClear);
  TintWhole(button->Node(), kWhite, kButtonFadeTime)
      .Delayed(kButtonDelay)
      .OnComplete(this, [this, button, handler = std::move(handler)] { button->onClick.Connect(this, handler); });
}

Routine PlayScene::CallTutNextLevel(Ref<Object> hand) {
  co_await Seconds(kBeckonDelay);
  hand->SetActive(false);
  Beckon(nextLv->Node());
}

Tween TintWhole(const Ref<Object>& object, Color to, float seconds) {
  const Ref<CanvasGroup> group = object->GetOrAdd<CanvasGroup>();
  // The latest tint wins: it starts from whatever colour the killed one had reached.
  tween::Kill(group);
  return tween::Value(group, group->color, to, seconds);
}

void SetWholeColor(const Ref<Object>& object, Color color) {
  const Ref<CanvasGroup> group = object->GetOrAdd<CanvasGroup>();
  // A tint still running would overwrite the colour on its next step.
  tween::Kill(group);
  group->color = color;
}

void FadeAndHide(const Ref<Object>& object, float seconds) {
  TintWhole(object, kClear, seconds).OnComplete(object, [object] { object->SetActive(false); });
}

void Beckon(const Ref<Object>& object) {
  // It does not end by itself; whoever wants the object still must kill its tweens.
  tween::Scale(object, kBeckonScale, kBeckonTime).Loops(Tween::kForever, LoopKind::Yoyo);
}

}  // namespace pelmora

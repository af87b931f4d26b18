/*
 * Draws one reward in a cell that can be filled again and again. `Init` clears the last animation,
 * shows the new one or the icon, writes the amount and may pop the cell in. `CountToDouble` takes
 * its numbers from `NextDoublingStep` and rewrites only the text.
 */
#include "screens/popups/reward_element.h"

#include "app/util/simple_pool.h"
#include "engine/anim/tween.h"

namespace pelmora {
namespace {

constexpr float kPopInTime = 0.3f;
constexpr float kAuraDegreesPerSecond = 30;
constexpr int kDoublingSteps = 10;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseTime = 0.01f;
constexpr float kStepTime = 0.02f;

}  // namespace

// For 25 the step is 2, so the count runs 27, 29 and on to 49, and the clamp makes the last step 1
// to land on 50. The minimum of 1 keeps amounts below 10 moving, and negative amounts count
// downwards.
int NextDoublingStep(int shown, int value) {
  const int step = std::max(1, std::abs(value) / kDoublingSteps);
  return shown + std::clamp(2 * value - shown, -step, step);
}

void RewardElement::Init(const Sprite& iconSpr, int amount, const Ref<Object>& rewardAnim, bool isAnim) {
  for (const Ref<Object>& child : animParent->Children()) {
    // Inactive children are passed over, so a copy already returned to the pool isn't returned
    // twice.
    if (child->IsActiveSelf()) SimplePool::Despawn(child);
  }
  ShowIcon(rewardAnim ? Sprite{} : iconSpr);
  if (rewardAnim) {
    const Ref<Object> copy = SimplePool::Spawn(rewardAnim);
    copy->SetParent(animParent);
    copy->SetLocalPosition({0, 0});
    copy->scale = rewardAnim->scale;
  }

  value = amount;
  valueTxt->Node().SetActive(true);
  valueTxt->text = value == 0 ? "" : std::to_string(value);

  // A pop-in still running from the last use would go on changing the scale set below.
  tween::Kill(Node());
  Node().scale = Vec2(isAnim ? 0 : 1);
  if (!isAnim) return;
  rotateObj->SetActive(false);
  tween::Scale(Node(), 1, kPopInTime).Eased(Ease::InBack).Unscaled().OnComplete(this, [this] {
    rotateObj->SetActive(true);
  });
}

void RewardElement::Init(int) {
  ShowIcon({});
  valueTxt->Node().SetActive(false);
  Node().SetActive(false);
}

void RewardElement::ShowIcon(const Sprite& iconSpr) {
  if (!iconImg) return;
  iconImg->sprite = iconSpr;
  iconImg->Node().SetActive(static_cast<bool>(iconSpr));
}

void RewardElement::Update() {
  if (aura) aura->rotation = std::fmod(aura->rotation + kAuraDegreesPerSecond * Clock::DeltaTime(), 360.f);
}

Routine RewardElement::CountToDouble() {
  // Ends because the steps land exactly on the double. An amount of 0 ends at once.
  for (int shown = value; shown != 2 * value;) {
    shown = NextDoublingStep(shown, value);
    valueTxt->text = std::to_string(shown);
    Sequence(valueTxt)
        .Append(tween::Scale(valueTxt->Node(), kPulseScale, kPulseTime))
        .Append(tween::Scale(valueTxt->Node(), 1, kPulseTime));
    co_await Seconds(kStepTime);
  }
}

void RewardPackElement::Init(const Sprite& iconSpr, int amount, const Ref<Object>& rewardAnim, bool isAnim) {
  RewardElement::Init(iconSpr, amount, rewardAnim, isAnim);
  // The base hides the icon when there is an animation, so it is put back afterwards.
  ShowIcon(iconSpr);
}

}  // namespace pelmora

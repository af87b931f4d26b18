/*
 * Plays one notice or reward icon as a tween sequence on `childObj`, then switches the node off,
 * which frees it for reuse. A style first resets and fills the parts, then either flies up or down
 * while fading, or flies to a target and reports its arrival. The node itself carries only the
 * world position and follows an object in `Update`, so following and animation add up instead of
 * overwriting each other.
 */
#include "screens/effects/money_effect.h"

#include "app/game_controller.h"
#include "engine/anim/tween.h"
#include "engine/core/screen.h"

namespace pelmora {

struct MoneyEffect::Flight {
  float startScale;
  float appearTime;
  float distance;
  float moveTime;
  float fadeDelay;
  float fadeTime;
};

namespace {

constexpr Vec2 kPlateMargin{72, 36};
constexpr float kScreenMargin = 20;
/// As far from the sides as the edges of the cards and panels, so that a notice does not hang over them.
constexpr float kSideMargin = 40;
constexpr float kComeAppearTime = 0.3f;
constexpr float kComeTime = 0.5f;

/// What text of that colour stands out against.
Color GroundFor(Color color) { return color.r + color.g > 1.6f ? Color::Hex(0x3B3350) : kWhite; }

}  // namespace

// The offset is taken from where the node is now, so position it first. An empty reference also
// drops the target of an earlier use.
void MoneyEffect::Follow(Ref<Object> object) {
  objectFollow = std::move(object);
  if (objectFollow) offsetFollow = Node().WorldPosition() - objectFollow->WorldPosition();
}

void MoneyEffect::Update() {
  if (objectFollow) Node().SetWorldPosition(objectFollow->WorldPosition() + offsetFollow);
}

void MoneyEffect::SetMoveTextFlyUp(const std::string& text, Color color) {
  ShowText(text, color);
  Fly({.startScale = 0, .appearTime = 0.2f, .distance = 180, .moveTime = 1.5f, .fadeDelay = 0, .fadeTime = 1.2f});
}

void MoneyEffect::SetMoveTextFlyUpTypePlayer(const std::string& text, Color color) {
  ShowText(text, color);
  Fly({.startScale = 1, .appearTime = 0.1f, .distance = 65, .moveTime = 0.45f, .fadeDelay = 0.45f, .fadeTime = 0.1f});
}

void MoneyEffect::SetMoveFlyUp(GiftType itemType, int value, Color color) {
  ShowAmount(itemType, value, color);
  Fly({.startScale = 0, .appearTime = 0.3f, .distance = 250, .moveTime = 3, .fadeDelay = 0, .fadeTime = 3});
}

void MoneyEffect::SetMoveFlyUpCoinPlayer(GiftType itemType, int value, Color color) {
  ShowAmount(itemType, value, color);
  Fly({.startScale = 1, .appearTime = 0.1f, .distance = 65, .moveTime = 1, .fadeDelay = 1, .fadeTime = 0.1f});
}

void MoneyEffect::SetUpMoveCome(GiftType itemType, Vec2 posCome, Action actionCome) {
  Reset();
  SetSpriteIcon(itemType);
  childObj->scale = {0, 0};
  Sequence(childObj)
      .Append(tween::Scale(childObj, 1, kComeAppearTime).Eased(Ease::OutBack))
      .Append(tween::Move(childObj, posCome, kComeTime).Eased(Ease::InBack))
      .Unscaled()
      .OnComplete(this, [this, actionCome] {
        // Off before the call, so that an action which asks for an effect of this kind can already
        // get this one.
        Node().SetActive(false);
        Call(actionCome);
      });
}

void MoneyEffect::SetSpriteIcon(GiftType itemType) {
  iconItem->sprite = GameController::Instance()->dataContain->giftDatabase.GetIconItem(itemType);
  iconItem->Node().SetActive(static_cast<bool>(iconItem->sprite));
}

void MoneyEffect::Reset() {
  // The old sequence has to end before its values are reset, or it would go on writing them. A
  // finished fade leaves alpha at 0, hence the restore; scale is left to the caller.
  tween::Kill(childObj);
  childObj->position = {0, 0};
  canvasGroup->color.a = 1;
  for (Object* part : {&iconItem->Node(), &addValueTxt->Node(), &textContent->Node(), &textPlate->Node()}) {
    part->SetActive(false);
  }
}

void MoneyEffect::ShowText(const std::string& text, Color color) {
  Reset();
  textContent->Node().SetActive(true);
  textContent->text = text;
  textContent->color = color;
  textPlate->Node().SetActive(true);
  textPlate->color = GroundFor(color);
  textPlate->Node().size = textContent->PreferredSize() + kPlateMargin;

  // A notice from a button at the screen's edge must still be read whole.
  const Vec2 half = textPlate->Node().size / 2.f + kSideMargin, at = Node().WorldPosition();
  // On a screen 1000 wide, a plate of 300 at x = 50 needs 150 + 40 = 190, so it shifts by 140. The
  // left limit is applied last and wins when the plate is too wide for both.
  childObj->position.x = std::max(std::min(at.x, Screen::Size().x - half.x), half.x) - at.x;
}

void MoneyEffect::ShowAmount(GiftType itemType, int value, Color color) {
  Reset();
  SetSpriteIcon(itemType);
  addValueTxt->Node().SetActive(true);
  addValueTxt->text = fmt::format("{:+}", value);
  addValueTxt->color = color;
  addValueTxt->style.outlineColor = GroundFor(color);
}

void MoneyEffect::Fly(const Flight& flight) {
  const float rise = typeMoveEffect == TypeMoveEffect::MoveDown ? -flight.distance : flight.distance;
  // One from the top bar starts low enough to end on the screen.
  const float end = Node().WorldPosition().y + rise + textPlate->Node().size.y / 2 + kScreenMargin;
  // With a height of 1900, y = 1800, a rise of 180 and a plate 100 high, `end` is 2050 and the
  // start drops by 150. A flight that fits starts at 0.
  childObj->position.y = std::min(Screen::Size().y - end, 0.f);
  childObj->scale = Vec2(flight.startScale);
  Sequence(childObj)
      .Append(tween::Scale(childObj, 1, flight.appearTime).Eased(Ease::OutBack))
      .Append(tween::PositionY(childObj, childObj->position.y + rise, flight.moveTime))
      .Join(tween::Value(canvasGroup, canvasGroup->color.a, 0, flight.fadeTime)
                .Eased(Ease::InQuad)
                .Delayed(flight.fadeDelay))
      .Unscaled()
      .OnComplete(this, [this] { Node().SetActive(false); });
}

}  // namespace pelmora

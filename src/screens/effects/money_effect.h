#pragma once

#include <string>

#include "app/gift_database.h"
#include "app/prelude.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace pelmora {

/// One floating notice or reward icon. It is pooled: it deactivates itself when its style has run, all on
/// unscaled time.
class MoneyEffect : public Component {
 public:
  enum class TypeMoveEffect { MoveToCome = 0, FlyUp = 1, MoveDown = 2 };

  TypeMoveEffect typeMoveEffect = TypeMoveEffect::FlyUp;
  Ref<CanvasGroup> canvasGroup;
  Ref<Image> iconItem;
  Ref<Text> addValueTxt;
  Ref<Text> textContent;
  /// Lies behind `textContent` and is fitted to it, so that any colour reads on any picture.
  Ref<Shape> textPlate;
  /// The part that scales and moves.
  Ref<Object> childObj;

  /// Keeps the effect at its present offset from `object` for as long as that lives. Empty follows nothing.
  void Follow(Ref<Object> object);

  void SetMoveTextFlyUp(const std::string& text, Color color);
  void SetMoveTextFlyUpTypePlayer(const std::string& text, Color color);
  void SetMoveFlyUp(GiftType itemType, int value, Color color);
  void SetMoveFlyUpCoinPlayer(GiftType itemType, int value, Color color);
  void SetUpMoveCome(GiftType itemType, Vec2 posCome, Action actionCome);
  void SetSpriteIcon(GiftType itemType);

 private:
  struct Flight;

  void Update() override;
  void Reset();
  void ShowText(const std::string& text, Color color);
  void ShowAmount(GiftType itemType, int value, Color color);
  void Fly(const Flight& flight);

  Ref<Object> objectFollow;
  Vec2 offsetFollow{0, 0};
};

}  // namespace pelmora

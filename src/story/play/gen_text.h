#pragma once

#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "story/play/anim_controller.h"

namespace pelmora {

/// The dialogue of the first play: a talking portrait and a box that types its texts. Every text after the first
/// points at the hearts.
class GenText : public Component {
 public:
  std::vector<std::string> listText;
  /// The index of the next text.
  int curText = 0;
  /// Characters a second.
  float typeSpeed = 20;

  Ref<Object> dialogueBox;
  /// The visible text, and an invisible one as wide that measures it.
  Ref<Text> textObject, textSize;
  Ref<Button> skipTextBtn;
  Ref<AnimController> animChatBox;
  /// Darkens all but the hearts.
  Ref<Object> mask;

  void ShowText(const std::string& text);
  /// Finishes the text being typed, else goes on to the next, else closes.
  void SkipText();

 private:
  void DoTextGen(const std::string& text);
  void LifeChanceDirection();
  void HandDirectLifeChance();
  void LeaveHearts();
  Routine CloseBox();

  bool isGenningText = false;
  bool isDirectLifeChance = false;
  Vec2 SizeBox{0, 0};
  Tween opening_, textGen;
};

}  // namespace pelmora

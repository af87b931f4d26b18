#pragma once

#include "app/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace pelmora {

/// Shows the tokens that the last board earned, and flies them into the home screen's widget. They are the player's
/// already.
class JigsawGiftRecive : public Component {
 public:
  static constexpr const char* kPath = "UI/JigsawGiftRecive";

  /// Dims the screen. A tap on it sends the tokens off early.
  Ref<Graphic> backdrop;
  Ref<Button> button;
  /// The gift's picture.
  Ref<Object> anim;
  Ref<Text> txtNumber;
  /// Where the tokens start, and their hidden template.
  Ref<Object> posJigsaw, jigsawPrefabs;

  Routine Init();
  Routine Play();

 private:
  void SendToken();

  bool click = false;
  int shownCount_ = 0;
};

}  // namespace pelmora

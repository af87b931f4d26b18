#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/popups/base_box.h"

namespace pelmora {

/// Asks the player to update the game. In its hard form the store page is the only way on.
class ForceUpdateBox : public SingleBox<ForceUpdateBox> {
 public:
  static constexpr const char* kPath = "UI/Popups/ForceUpdateBox";

  Ref<Text> txtContent;
  Ref<Button> btnUpdate;
  Ref<Button> btnNoThanks;

  static Ref<ForceUpdateBox> Setup() { return FindOrCreate(kPath); }

  using BaseBox::Show;
  /// `isNothanks` chooses the soft form, which can be declined.
  void Show(bool isNothanks);
  /// Opens the store page and stays open.
  void ForceUpdate();
  void NoThanks() { Close(); }

 private:
  void OnAwake() override;
};

}  // namespace pelmora

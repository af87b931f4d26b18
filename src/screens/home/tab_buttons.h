#pragma once

#include "app/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace pelmora {

/// A button of the tab bar.
class Button2State : public Component {
 public:
  /// Shown while selected.
  Ref<Object> activeButton;
  /// Shown while not.
  Ref<Object> disableButton;
  Ref<Button> button;

  void Init(Action onClick) { button->onClick.Connect(this, std::move(onClick)); }
  /// Being switched on is reported to analytics, under the object's name.
  void SetState(bool state);
};

/// The tab of one collection of levels.
class BtnSelectCollections : public Component {
 public:
  Ref<Button> thisBtn;
  /// 0 is the normal list, any other the editor's choice.
  int idBtn = 0;
  /// Shown while selected.
  Ref<Object> selectBtn;
  Ref<Text> txtName;

  /// Call it on every tab before one is chosen, so that all hear of the first choice.
  void Init();
  /// Fills the grid with this collection.
  void ChangeCollection();
  void SelectBtn();
  void NoneSelect();
};

}  // namespace pelmora

#pragma once

#include "engine/core/type_name.h"
#include "scenes/kit/kit.h"
#include "screens/popups/base_box.h"

namespace pelmora::kit {

struct DialogLook {
  /// On a ribbon over the top edge; none when empty. Keep the panel's top `kDialogHeader` pixels free for it.
  std::string title;
  float height = 760;
  float width = 900;
  Color color = theme::kTeal;
};

constexpr float kDialogHeader = 100;

/// Dims the screen under `root`, takes its pointer, and returns a paper panel in the middle. The dimmed sheet is
/// named "Dim" and the ribbon's text "Title". Endless motion drawn before the sheet goes on at a lower rate while it
/// is shown.
Ref<Object> Dialog(Ref<Object> root, DialogLook look);

/// The round cross on a dialog's corner.
Ref<engine::Button> CloseButton(Ref<Object> panel, std::string name);

/// Makes `root` a popup of class `Box` around a dialog, which is then the box's `mainPanel`.
template <std::derived_from<BaseBox> Box>
Ref<Box> Popup(Ref<Object> root, DialogLook look) {
  root->name = TypeName(typeid(Box));
  root->Add<Canvas>();
  const Ref<Box> box = root->Add<Box>();
  box->isPopup = true;
  box->mainPanel = Dialog(root, std::move(look));
  return box;
}

}  // namespace pelmora::kit

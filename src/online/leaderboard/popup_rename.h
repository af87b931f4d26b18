#pragma once

#include "engine/ui/text_field.h"
#include "screens/popups/base_box.h"

namespace pelmora {

/// Asks for the name that the leaderboard shows. The player may change it once.
class PopupRename : public SingleBox<PopupRename> {
 public:
  Ref<TextField> txtName;
  Action onRenameSuccess;

  static Ref<PopupRename> Setup(Action onSuccess);
  /// The confirm button.
  void Rename();

 private:
  void OnRenamed();
  void Notify(const std::string& text, Color color) const;

  bool isSending_ = false;
};

}  // namespace pelmora

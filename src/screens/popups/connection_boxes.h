#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "jigsaw/content/static_controller.h"
#include "screens/popups/base_box.h"

namespace pelmora {

/// Says that a level's picture could not be downloaded or loaded, and why.
class FailConnectionBox : public SingleBox<FailConnectionBox> {
 public:
  Ref<Button> closePopupFailConnect;
  Ref<Text> titleText, messageText;
  Ref<Image> picture;

  /// Call `Show` on the result.
  static Ref<FailConnectionBox> Setup(Action onClose, bool isSaveBox = false, Action actionOpenBoxSave = {});

  /// Sends the player to look at the connection only when the network is at fault; a host that refused the file, or
  /// sent something else, is a matter of trying again later.
  void SayWhy(FetchFailure failure);

  /// Also closes the home screen's level panel, whatever `onClose` does.
  void CloseBox();

 private:
  void OnAwake() override { closePopupFailConnect->onClick.Connect(this, &FailConnectionBox::CloseBox); }

  Action onClose;
};

/// Asks the player to go online; never one who is still on the first pictures.
class NoInternetBox : public SingleBox<NoInternetBox> {
 public:
  Ref<Button> okButton;

  /// Call `Show` on the result.
  /// Nothing in the game opens it yet.
  static Ref<NoInternetBox> Setup() { return FindOrCreate(PathPrefabs::NO_INTERNET_BOX); }

  void Show() override;

 private:
  void OnAwake() override { okButton->onClick.Connect(this, &NoInternetBox::Close); }
};

}  // namespace pelmora

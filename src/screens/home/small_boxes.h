#pragma once

#include "engine/ui/button.h"
#include "screens/popups/base_box.h"

namespace pelmora {

/// A plain "well done" with a button to go on.
class WinBox : public SingleBox<WinBox> {
 public:
  Ref<Button> nextLevelBtn;

  /// Nothing in the game opens it yet: the board has a win screen of its own.
  static Ref<WinBox> Setup(bool /*isSaveBox*/ = false, Action /*actionOpenBoxSave*/ = {}) {
    return FindOrCreate(PathPrefabs::WIN_BOX);
  }

  void OnClickNextLevel();

 private:
  void OnAwake() override { nextLevelBtn->onClick.Connect(this, &WinBox::OnClickNextLevel); }
  void OnStart() override { nextLevelBtn->interactable = true; }
};

/// Asks whether ads may be personalised, without the consent service.
class TrackingBox : public SingleBox<TrackingBox> {
 public:
  Ref<Button> yesTrackingBtn, noTrackingBtn;

  /// Nothing in the game opens it yet.
  static Ref<TrackingBox> Setup(bool /*isSaveBox*/ = false, Action /*actionOpenBoxSave*/ = {}) {
    return FindOrCreate(PathPrefabs::TRACKING_BOX);
  }

  using BaseBox::Show;
  /// Only says what follows the answer; it does not open the box.
  /// Nothing in the game calls it yet.
  void Show(Action actionClose) { actionCloseBox = std::move(actionClose); }
  void OnClickYesTracking() { Answer(true); }
  void OnClickNoTracking() { Answer(false); }

 private:
  void OnAwake() override;
  void Answer(bool isAccepted);

  Action actionCloseBox;
};

}  // namespace pelmora

#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/popups/base_box.h"

namespace pelmora {

/// One of the covers over the event's picture. Its object carries a `Button`.
class JigsawSelectLevelPiece : public Component {
 public:
  enum class State { Won, Current, Locked };

  Ref<Object> lockObj, progressPanelObj;
  Ref<Text> progressLevelText;

  void SetState(State state);
};

/// The event's board: a picture that is uncovered a quarter at a time. The event has no rules yet, so no screen
/// makes the board; it is packaged at `kPath`.
class JigsawEventUI : public SingleBox<JigsawEventUI> {
 public:
  static constexpr const char* kPath = "UI/Popups/JigsawEventUI";
  static constexpr int EVENT_MAX_PIECES = 4;

  std::vector<Ref<JigsawSelectLevelPiece>> allJigsawPieces;
  Ref<Text> timeLeftText, unlockCountText, playButtonText;
  Ref<Button> closeButton, playButton;
  int timeLeftInSeconds = 3605;

  /// Always empty.
  static Ref<JigsawEventUI> Setup(bool /*isSaveBox*/ = false, Action /*actionOpenBoxSave*/ = {}) { return instance; }

  /// Shows how far the player has come.
  void OnShow();
  void OnPlayButtonClicked() {}
  void OnClose();

 private:
  void OnAwake() override;
  void Update() override;

  /// Until the next second is counted off.
  float timer = 1;
};

}  // namespace pelmora

#pragma once

#include "app/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "jigsaw/catalogue/level_data.h"

namespace pelmora {

/// The level panel, through which every level is started. Its object covers the screen, so nothing else can be tapped
/// while a board loads.
class SelectLevelBox : public Component {
 public:
  /// The panel's body, which scales in and out.
  Ref<Object> board;
  Ref<Button> closeBtn, playBtn, replayBtn, watchBtn;
  Ref<Image> thumbnail;
  Ref<Text> descriptionText, donePiece;

  void Init();
  /// Starts a level that was never won; for any other, opens the panel.
  void SetUI(const LevelData& level);
  void OnClickPlay();
  void OnClickReplay();
  void OnClose();

 private:
  void ShowButtons(bool isFinished);
  /// Answers the tap that sends the panel away. False when another has already done so.
  bool Leave();
  void StartLevel(const std::string& placement);
  void LoadBoard(const LevelData& level);

  LevelData bundle;
  bool isLeaving_ = false;
};

}  // namespace pelmora

#pragma once

#include <optional>

#include "jigsaw/play/play_scene.h"

namespace pelmora {

class KeyThing;
class ScrollCtrl;

/// The story scene's interface: its buttons, and the sequences of a win and of a loss.
class StoryGameScene : public PlayScene {
 public:
  /// The parent of the chapter.
  Ref<Object> levelParentCanvas;
  Ref<ScrollCtrl> controller;
  /// The tray's ground.
  Ref<Graphic> viewPort;
  Ref<KeyThing> keyTemplate;
  /// Holds the accepted keys.
  Ref<Object> keyDone;
  /// The row of hearts.
  Ref<Object> lifeChance;
  Ref<Button> backToHomeBtn;
  /// The dialogue, its usual parent, and the holder of what is drawn above the rest.
  Ref<Object> chatBox, UIBot, highLight;
  /// The template of the win's iris.
  Ref<Object> mask;
  /// The chapter's title on the win screen.
  Ref<Text> txtTitle;

  void Init();
  void SetFillProgress(float progress) { FillProgressTo(progress, 1); }
  void PlayEmoji(EmojiGame emoji);
  void ClearAllEmotion();

  void OnClickCheckHint();
  void OnClickBackHomeScene();
  void OnClickNextLevel();
  void OnClickReplay();
  void BackToStoryMenu();

  /// Writes all that the chapter's win earns in one commit: its completion and points, its mark, the day's count and
  /// the end of the first chapter's tutorial, so that a quit or a kill before the win screen loses none of it. The
  /// rules call it in the frame of the last accepted key, and the win sequence again, which then pays nothing more.
  /// True for a first completion.
  bool RecordWin();
  bool IsWinRecorded() const { return isFirstCompletion_.has_value(); }

  Routine Win();
  Routine OnLevelLose();
  void WinScene();

 private:
  /// Runs `then` when the click interstitial closes, or at once when there is none.
  void AfterInterstitial(const std::string& placement, Action then);

  std::vector<Ref<Object>> Emotions;
  /// Set once the win is written.
  std::optional<bool> isFirstCompletion_;
};

}  // namespace pelmora

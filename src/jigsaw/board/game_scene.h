#pragma once

#include <array>
#include <vector>

#include "engine/ui/button.h"
#include "jigsaw/board/h_scroll_controller.h"
#include "jigsaw/play/play_scene.h"

namespace pelmora {

class LeaderboardElementUI;
class Piece;

/// The board scene's interface: its buttons and counters, and the win screen.
class GameScene : public PlayScene {
 public:
  static inline Ref<GameScene> instance;

  Ref<HScrollController> controller;
  Ref<Piece> pieceTemplate;
  Ref<Object> pieceCountObj;
  Ref<Text> numberPiece;

  Ref<Button> saveImageBtn;
  /// Where the home button goes when it joins the win screen.
  Ref<Object> winHomeSpot;
  Ref<Object> saveImageObj, youSaveSuccessfullyTextObj;

  /// A row layout and the three leaderboard rows in it, the player's last, which has an `Animator`.
  Ref<Object> leaderboardContainer;
  Ref<LeaderboardElementUI> selfLeaderboardElementUI;
  std::array<Ref<LeaderboardElementUI>, 2> otherPlayerLeaderboardUis;

  /// One video pays for every save in this scene.
  bool isWatchSaveVideoAds = false;

  void Init();
  void InitEmoji();
  void PlayEmoji(EmojiGame emoji);
  void SetTextCoins() {}
  /// A full bar empties itself for the next region.
  void SetFillProgress(float progress) { FillProgressTo(progress, 0); }

  void OnClickCheckHint();
  void OnClickBackHomeScene();

  void WinScene();
  void OnClickNextLevel();
  void OnClickReplay();
  void OnClickSaveImage();
  /// On the win screen, moves the player's row past two others. Fill the rows first.
  /// Nothing in the game calls it yet.
  void PlayLeaderboardUpdateAnim();

  void Start() override;

 private:
  void SaveFinalImageToGallery();
  Routine ClimbLeaderboard();

  static void LogResult(bool isPassed);
  /// Runs `then` when the click interstitial closes, or at once when there is none.
  void AfterInterstitial(const std::string& placement, Action then);

  std::vector<Ref<Object>> emoji1Objs, emoji2Objs;
};

}  // namespace pelmora

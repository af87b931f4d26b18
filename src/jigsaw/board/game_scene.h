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
  Ref<Object> contentInScrollView;
  Ref<Piece> pieceTemplate;
  Ref<Object> blockRaycast;

  Ref<Button> homeBtn, hintBtn;
  Ref<Text> txtHint;
  Ref<Object> iconAdsHint;
  Ref<Object> pieceCountObj;
  Ref<Text> numberPiece;
  Ref<Object> fillProgressObj;
  Ref<Graphic> fillProgress;

  Ref<Object> winUI;
  Ref<Button> nextLv, replayLv, saveImageBtn;
  /// Where the home button goes when it joins the win screen.
  Ref<Object> winHomeSpot;
  Ref<Object> saveImageObj, youSaveSuccessfullyTextObj;

  /// Templates, each with an `Animator`, and where their copies go.
  std::vector<Ref<Object>> emojiFunPrefabs, emojiThinkPrefabs;
  Ref<Object> posSpawn;

  /// A row layout and the three leaderboard rows in it, the player's last, which has an `Animator`.
  Ref<Object> leaderboardContainer;
  Ref<LeaderboardElementUI> selfLeaderboardElementUI;
  std::array<Ref<LeaderboardElementUI>, 2> otherPlayerLeaderboardUis;

  /// One video pays for every save in this scene.
  bool isWatchSaveVideoAds = false;
  bool enableHintFocus = true;

  void Init();
  void InitEmoji();
  void PlayEmoji(EmojiGame emoji);
  void SetTextHint();
  void SetTextCoins() {}
  /// A full bar empties itself for the next region.
  void SetFillProgress(float progress);
  void FocusOnHintBtn(bool value);

  void OnClickCheckHint();
  void OnClickSetting();
  void OnClickBackHomeScene();

  void WinScene();
  void OnClickNextLevel();
  void OnClickReplay();
  void OnClickSaveImage();
  /// On the win screen, moves the player's row past two others. Fill the rows first.
  void PlayLeaderboardUpdateAnim();

  void Start() override;

 private:
  using Handler = void (GameScene::*)();

  /// Fades a button of the win screen in, and only then lets it answer.
  void Offer(const Ref<Button>& button, Handler handler);
  Routine CallTutNextLevel();
  void SaveFinalImageToGallery();
  Routine ClimbLeaderboard();

  static void LogResult(bool isPassed);
  /// Runs `then` when the click interstitial closes, or at once when there is none.
  void AfterInterstitial(const std::string& placement, Action then);

  std::vector<Ref<Object>> emoji1Objs, emoji2Objs;
};

}  // namespace pelmora

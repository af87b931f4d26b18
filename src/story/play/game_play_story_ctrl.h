#pragma once

#include "app/singleton.h"

namespace pelmora {

namespace AnimSpace {
class AnimController;
}
class GenText;
class KeyThing;
class LevelCtrl;
class ScrollCtrl;
class StoryGameScene;
class StoryLevel;
class Target;
class TurtorialCtrl;

enum class GameState { MainMenu = 0, Gameplay = 1, Pause = 2, Win = 3, Lose = 4 };

/// The root of "NewGamePlay". It starts the stored chapter, opens its targets one after another, and declares the win
/// or the loss. In any other scene `Instance()` is empty.
class GamePlayStoryCtrl : public Singleton<GamePlayStoryCtrl> {
 public:
  Ref<LevelCtrl> levelCtrl;
  Ref<StoryGameScene> storyGameScene;
  Ref<ScrollCtrl> hScrollController;
  /// The tray's panel.
  Ref<Object> keyScroll;
  Ref<TurtorialCtrl> turtorialCtrl;
  Ref<GenText> textStoryGen;

  GameState _GameState = GameState::MainMenu;
  /// Empty when no chapter could be loaded.
  Ref<StoryLevel> currentStoryLevel;
  Ref<AnimSpace::AnimController> animCtrl;
  bool isFunLevel = false;
  /// A key has been accepted, which ends the idle actions.
  bool isFirstDragCorrect = false;
  /// The reaction to the last accepted key is over.
  bool isFinishAnim = false;
  /// A target is completed, and the next waits for that.
  bool isChangeHint = false;
  bool isFinishGenTextStory = false;

  GamePlayStoryCtrl() { m_DontDestroyOnLoad = false; }

  /// Plays the chapter's reaction to an accepted key.
  void StartAnim(Ref<KeyThing> key);
  /// After each accepted key. Once the last is in, the chapter is won, and its win is written at once: the reaction,
  /// the closing and the win screen only show it.
  void OnKeyAccepted();
  /// Does nothing once the chapter is won or lost. A chapter whose win is written is not lost after it.
  void CheckWinLose();
  /// Wins at once.
  /// Nothing in the game calls it yet.
  void TestLevel();

 private:
  void OnAwake() override;
  void Start() override;
  void Update() override;

  void Init(int level);
  /// Falls back on the chapters before one that cannot be loaded, and stores the number of the one that it got.
  void SetLevel(int level);
  void InitGamePlay();
  void PlayMusicGamePlay() const;
  Routine FirstPlayAction();
  Routine React(Ref<KeyThing> key);
  void ChangeTarget(Ref<Target> target);
  void InWin();
  void InLose();
};

/// For the story scene's own components, which never outlive it.
inline GamePlayStoryCtrl& Story() { return *GamePlayStoryCtrl::Instance(); }

}  // namespace pelmora

#pragma once

#include <array>

#include "engine/ui/button.h"
#include "jigsaw/content/static_controller.h"
#include "screens/popups/base_scene.h"
#include "story/home/data_story_ui.h"

namespace pelmora {

class BtnSelectCollections;
class Button2State;
class HelpStory;
class ScrollController;
class SelectLevelBox;

/// The home screen's three tabs and what is on them. Reach it through `HomeController`.
class HomeScene : public BaseScene {
 public:
  static constexpr int kStoryTab = 0, kLevelsTab = 1, kLeaderboardTab = 2, kTabCount = 3;
  static constexpr int kNormalCollection = 0, kEditorChoiceCollection = 1;

  Ref<Button> settingBtn;
  /// Screen-sized; a new child is drawn over the tabs and the bars.
  Ref<Object> homeCanvas;
  Ref<SelectLevelBox> selectLevelBox;
  /// The grid that shows either collection.
  Ref<ScrollController> scrollController;
  /// A spare grid, hidden and never filled.
  Ref<ScrollController> scrollControllerEditorChoice;
  std::array<Ref<BtnSelectCollections>, 2> collections;
  std::array<Ref<Object>, kTabCount> objTab;
  std::array<Ref<Button2State>, kTabCount> btnTab;
  DataStoryUI dataStory;
  Ref<HelpStory> helpStory;

  void Init();

  void SelectTable(int index);
  void OnSelectStory() { SelectTable(kStoryTab); }
  void OnSelectNormal() { SelectTable(kLevelsTab); }
  /// Reads the leaderboard too, until that has succeeded once on this visit.
  void OnSelectLeaderboard();
  void OnClickSetting();

  /// Flies the tokens of the last first win, if any, into `helpStory`.
  void ShowGiftJigsaw();
  /// Points `helpStory` at the open chapter, or at the next when that one is finished.
  void InitHelpStoryIcon();

  /// Tells the player that a level could not be fetched, and why; closing the box rebuilds the normal collection.
  void ShowConnectionFailure(FetchFailure failure);
  /// Nothing in the game calls it yet.
  void SetUpPigBank();
  void OnEscapeWhenStackBoxEmpty() override {}

 private:
  void ShowTab(int index);
  void ShowCompletedChapter();

  bool _isNeedToFetchLeaderboard = true;
};

}  // namespace pelmora

#pragma once

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "drive/tray_player.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game_support/hosted_game_test.h"
#include "jigsaw/board/data_level_save.h"
#include "story/play/game_play_story_ctrl.h"
#include "story/play/level_ctrl.h"
#include "story/play/scroll_ctrl.h"
#include "story/play/story_level.h"

namespace pelmora {

/// The whole game, in and around the story.
class StoryTest : public HostedGameTest {
 protected:
  /// At home, as a player who has seen the intro and the dialogue and has finished the chapters before `chapter`.
  void Reach(int chapter, int tokens = 0) {
    if (!drive) Launch();
    DataLevelSave::SetIsFirstStory(false);
    UseProfile::SetIsFirstPlay(false);
    UseProfile::SetLevelUnlockStory(5000 + chapter);
    for (int id = 5001; id < 5000 + chapter; ++id) DataLevelSave::SetLevelStoryComplete(id, true);
    DataLevelSave::SetTotalJigsaw(tokens);
    StartAtHome();
  }

  void OpenStoryTab() {
    drive->Tap("btnTab0");
    drive->Wait(2);
  }

  void TapAndEnter(const std::string& control, const std::string& scene) {
    const Ref<Object> left = Scenes::Root();
    drive->Tap(control);
    ASSERT_TRUE(drive->WaitUntil([&] { return !left; })) << control;
    WaitForScene(scene);
  }

  void Play(int chapter) {
    Reach(chapter);
    OpenStoryTab();
    TapAndEnter(fmt::format("Chapter {}", chapter), SceneName::NEW_GAMEPLAY);
  }

  /// Until the win screen's buttons answer.
  void Win() {
    Solve(*drive);
    WaitFor("winUI");
    drive->Wait(1.7);
  }

  /// Holds the key that far above its home, at the left edge where no target is, and lets go.
  void Drop(int id, float height) {
    const Ref<KeyThing> key = Rules().FindKey(id);
    Player().PickUp(key);
    Player().CarryTo(key, {-150, key->startPos.y + height});
    drive->Up();
  }

  void Lose(int wrongKey) {
    for (int heart = 0; heart < 3; ++heart) Drop(wrongKey, 700);
    WaitFor("LoseBox", 0.6);
    drive->Wait(0.6);
  }

  /// Some active object shows these words.
  static bool Shows(const std::string& words, const Object& under = World::Current().Root()) {
    if (!under.IsActive()) return false;
    if (const Ref<Text> text = under.Get<Text>(); text && text->text == words) return true;
    return std::ranges::any_of(under.Children(), [&](const Ref<Object>& child) { return Shows(words, *child); });
  }

  static LevelCtrl& Rules() { return *Story().levelCtrl; }
  static int PlayedId() { return Story().currentStoryLevel->bundle.levelId; }
  TrayPlayer Player() { return {*drive, Story().hScrollController}; }
};

}  // namespace pelmora

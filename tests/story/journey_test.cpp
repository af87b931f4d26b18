/*
 * Plays the game's story from outside, by tapping named controls, and compares what the screen
 * shows with the progress that is stored. The fixture tests set that progress first, mostly
 * through Reach, then move between home, chapters and boards with the helpers of StoryTest. The
 * restart tests run the game through DriveProcess on a temporary folder, end it at a chosen moment
 * and start another on the same folder, so what the first run saved there is what the second
 * finds. Many waits place a tap or a check inside or after an animation, so changing one changes
 * what is tested.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio.h"
#include "game_support/board_test.h"
#include "game_support/drive_process.h"
#include "online/leaderboard/iq_leaderboard.h"
#include "services/remoteconfig/remote_config_controller.h"
#include "story_test.h"

namespace pelmora {
namespace {

using Journey = StoryTest;

class WholeStory : public StoryTest, public testing::WithParamInterface<Vec2> {};

TEST_P(WholeStory, AllFiveChaptersAreWonByPointerOneAfterALoss) {
  options.screen = GetParam();
  // The tokens are the prices of chapters 2 to 5, 60 in all, so the total must be exactly 0 at the
  // end.
  Reach(1, 6 + 12 + 18 + 24);
  for (int chapter = 1; chapter <= 5; ++chapter) {
    OpenStoryTab();
    TapAndEnter(fmt::format("Chapter {}", chapter), SceneName::NEW_GAMEPLAY);
    // Losing takes three wrong drops of key 5. The retry must bring back the same chapter with no
    // life used, which the checks below see after the win.
    if (chapter == 3) {
      Lose(5);
      TapAndEnter("retryBtn", SceneName::NEW_GAMEPLAY);
    }
    ASSERT_EQ(PlayedId(), 5000 + chapter);
    Win();
    EXPECT_EQ(Rules().numberLifeUsed, 0);
    TapAndEnter("nextLv", SceneName::HOME_SCENE);
    // The first chapter returns to home with the story tab closed, the later ones with it open;
    // OpenStoryTab at the top of the loop serves both.
    EXPECT_EQ(IsShown("StoryTab"), chapter > 1);
    EXPECT_TRUE(DataLevelSave::IsLevelStoryComplete(5000 + chapter));
    EXPECT_EQ(UseProfile::LevelUnlockStory(), 5000 + chapter) << "opened behind the popup";
    drive->Tap("continueBtn");
  }
  // Time for a sixth chapter to open by mistake: the id must stay at 5005.
  drive->Wait(2);
  EXPECT_EQ(UseProfile::LevelUnlockStory(), 5005);
  EXPECT_EQ(DataLevelSave::TotalJigsaw(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, WholeStory, testing::Values(Vec2(1080, 1920), Vec2(1080, 2400), Vec2(1440, 1920)));

TEST_F(Journey, TokensWonOnBoardsFlyIntoTheWidgetAndOpenTheNextChapter) {
  Reach(1);
  // With chapter 1 finished, tokens are all that chapter 2 still waits for.
  DataLevelSave::SetLevelStoryComplete(5001, true);
  UseProfile::SetCanShowRate(false);
  const auto winBoard = [&](int level, int tokensBefore) {
    TapAndEnter(fmt::format("Level {}", level), SceneName::GAME_PLAY);
    Win();
    TapAndEnter("nextLv", SceneName::HOME_SCENE);
    WaitFor("helpStory", 1);
    // Each value must be seen in turn, 0, 1, 2, 3 on the first board, so a counter that jumps
    // straight to the sum fails. A failed ASSERT here leaves only the lambda, and the test goes
    // on.
    for (int count = tokensBefore; count <= tokensBefore + 3; ++count) {
      ASSERT_TRUE(drive->WaitUntil([&] { return TextOf("txtWidgetJigsaw") == std::to_string(count); }, 2)) << count;
    }
    drive->Wait(0.4);
    // Chapter 2 costs 6, so the bar stands at 3/6 = 0.5 after the first board and at 6/6 = 1 after
    // the second.
    EXPECT_NEAR(Driver::Find("helpStory")->Find("fillProgress")->Get<Graphic>()->fillAmount, (tokensBefore + 3) / 6.f,
                0.001);
    drive->Wait(3);
  };
  winBoard(2, 0);
  EXPECT_FALSE(IsShown("helpStory"));
  winBoard(3, 3);
  EXPECT_TRUE(IsShown("iconHelp"));

  drive->Tap("helpStory");
  drive->Wait(1.2);
  EXPECT_TRUE(Shows("-6"));
  EXPECT_EQ(TextOf("txtJigsaw"), "x0");
  EXPECT_FALSE(IsShown("helpStory"));
  // Leaving the tab must not leave the card half open.
  drive->Tap("btnTab1");
  OpenStoryTab();
  TapAndEnter("Chapter 2", SceneName::NEW_GAMEPLAY);
  EXPECT_EQ(PlayedId(), 5002);
}

TEST_F(Journey, TokensAloneOpenNothingAndTheNoticeNeverCountsBelowZero) {
  Reach(1, 8);
  OpenStoryTab();
  EXPECT_EQ(UseProfile::LevelUnlockStory(), 5001);
  drive->Tap("Chapter 2");
  drive->Tap("Chapter 3");
  drive->Wait(0.2);
  // Of 8 tokens, chapter 2 needs 6, and 6 - 8 = -2 is shown as 0; chapter 3 needs 12, which leaves
  // 4.
  EXPECT_TRUE(Shows("Collect 0to unlock story!"));
  EXPECT_TRUE(Shows("Collect 4to unlock story!"));
  drive->Wait(2);
  EXPECT_EQ(Scenes::CurrentName(), SceneName::HOME_SCENE);
}

TEST_F(Journey, AStoredChapterPastTheLastShowsTheLastInTheWidget) {
  Reach(1);
  UseProfile::SetLevelUnlockStory(5009);
  UseProfile::isReciveJigsaw = true;
  DataLevelSave::CurrentJigsaw = 1;
  GameController::LoadScene(SceneName::HOME_SCENE);
  WaitFor("helpStory");
  // Id 5009 lies past 5005, the last chapter, so the widget shows that chapter's price of 24.
  EXPECT_EQ(TextOf("txtCost"), "/ 24");
  drive->Wait(4);
}

TEST_F(Journey, TheFirstVisitPlaysTheIntroThenTheDialogueThenTheHand) {
  StartAtHome();
  // This stored level must not decide what opens: the intro still leads to 5001.
  UseProfile::SetCurrentNewGamePlayLevel(3);
  OpenStoryTab();
  drive->Tap("Chapter 1");
  drive->Wait(11.4);
  EXPECT_TRUE(IsShown("animEnd") && !IsShown("animStart"));
  for (const char* clip : {"tent", "mothercry", "stepFoot"}) {
    EXPECT_EQ(std::ranges::count(Audio::History(), clip, &Audio::Sound::clip), 1) << clip;
  }
  WaitForScene(SceneName::NEW_GAMEPLAY);
  EXPECT_EQ(PlayedId(), 5001);
  EXPECT_FALSE(IsShown("keyScroll") || IsShown("hintBtn") || Rules().OpenTarget());

  // One text object holds the words typed so far, the other the whole line, so the first must be a
  // true beginning of the second.
  const std::string begun = TextOf("textObject"), whole = TextOf("textSize");
  EXPECT_TRUE(!begun.empty() && begun != whole && whole.starts_with(begun)) << begun;
  drive->Tap("skipTextBtn");
  EXPECT_EQ(TextOf("textObject"), whole);
  // The full width, kept to check that a tap during the next box's growth does not leave it
  // narrower.
  const float width = Driver::Find("dialogueBox")->size.x;
  drive->Tap("skipTextBtn");
  EXPECT_TRUE(IsShown("Spotlight") && IsShown("hand"));
  // An impatient tap, while the box is still growing.
  drive->Tap("skipTextBtn");
  drive->Wait(0.5);
  EXPECT_EQ(TextOf("textObject"), TextOf("textSize"));
  EXPECT_EQ(Driver::Find("dialogueBox")->size.x, width);
  EXPECT_TRUE(UseProfile::IsFirstPlay());
  drive->Tap("skipTextBtn");
  WaitFor("keyScroll", 1.2);
  EXPECT_FALSE(UseProfile::IsFirstPlay());

  for (int repeat = 0; repeat < 2; ++repeat) {
    // The second round shows that the hand comes back at full scale after it has vanished once.
    EXPECT_EQ(WaitFor("hand", 6)->scale, Vec2(1));
    ASSERT_TRUE(drive->WaitUntil([] { return !IsShown("hand"); }, 3));
    EXPECT_FALSE(IsShown("hintBtn"));
  }
  Win();
  EXPECT_FALSE(UseProfile::IsInFirtLevel());
}

TEST_F(Journey, ABoardSuggestsTheStoryOnceAndItsIntroCanBeSkipped) {
  LaunchHosted({{"first_open_story", "true"}});
  StartAtHome();
  // The board is entered only once the fetched setting is in, since the suggestion is tested with
  // it on.
  ASSERT_TRUE(drive->WaitUntil(RemoteConfigController::IsFetchDone));
  TapAndEnter("Level 2", SceneName::GAME_PLAY);
  drive->Tap("helpButton");
  drive->Wait(1);
  TapAndEnter("skipIntro", SceneName::NEW_GAMEPLAY);
  EXPECT_EQ(PlayedId(), 5001);
  OpenBoard(*drive, LevelConfigUtilities::GetLevelBundleByShowId(2).value());
  EXPECT_FALSE(IsShown("PopupSuggestStory"));
}

TEST(StoryRestart, AWinJustBeforeTheGameClosesIsCelebratedAtTheNextStart) {
  const TempDir folder;
  const std::filesystem::path place = folder / "";
  {
    DriveProcess game(place);
    for (const char* setting : {"FIRST_TIME_INSTALL 0", "Level_1 1", "FIRST_PLAY 0", "first_story 1"}) {
      game.Run(std::string("set ") + setting);
    }
    game.WaitFor("HomeScene");
    game.Run("tap btnTab0");
    game.Run("wait 0.5");
    game.Run("tap Chapter 1");
    game.WaitFor("NewGamePlay");
    EXPECT_EQ(game.Run("solve")["placed"], 3);
    game.WaitFor("winUI");
    // Reaching the win screen does not yet record the celebration; the next start shows the popup,
    // and then the value is 1.
    EXPECT_TRUE(game.Get("complete_level_5001").is_null());
  }
  DriveProcess game(place);
  game.WaitFor("PopupCompleteStory");
  EXPECT_EQ(game.Get("complete_level_5001"), 1);
}

// Left by a kill or by a quit as the window's close, during the reaction, the closing or the points.
TEST(StoryRestart, AChapterLeftSoonAfterItsLastKeyIsWonAtTheNextStart) {
  const std::pair<const char*, bool> leavings[] = {{"0.05", true}, {"0.5", false}, {"1.5", true}, {"2.5", false}};
  for (const auto& [delay, isKilled] : leavings) {
    SCOPED_TRACE(fmt::format("{} s, {}", delay, isKilled ? "killed" : "quit"));
    const TempDir folder;
    const std::filesystem::path place = folder / "";
    int points = 0;
    {
      DriveProcess game(place);
      // In the first chapter's tutorial, with enough tokens for the second chapter, which opens once the first counts
      // as finished.
      for (const char* setting :
           {"FIRST_TIME_INSTALL 0", "Level_1 1", "FIRST_PLAY 0", "IN_LEVEL_1 1", "first_story 1", "total_jigsaw 6"})
        game.Run(std::string("set ") + setting);
      game.WaitFor("HomeScene");
      // Worked out before the win, as the old points plus one story reward, and compared twice
      // after the restart.
      points = game.Get("iq_point").get<int>() + IqLeaderboard::BasePointStory;
      game.Run("tap btnTab0");
      game.Run("wait 0.5");
      game.Run("tap Chapter 1");
      game.WaitFor("NewGamePlay");
      ASSERT_EQ(game.Run("solve")["placed"], 3);
      game.Run(std::string("wait ") + delay);
      // Were the win screen already up, this would repeat the case of the test above.
      ASSERT_TRUE(game.Find("winUI").is_null()) << "the win screen is not up yet";
      isKilled ? game.Kill() : game.Finish();
    }
    DriveProcess game(place);
    const nlohmann::json record = game.Get("saveData");
    // The save is JSON text inside a JSON value. If it is missing, the empty array fails the match
    // instead of making the parse throw.
    EXPECT_THAT(record.is_string() ? nlohmann::json::parse(record.get<std::string>())["completedLevel"]
                                   : nlohmann::json::array(),
                testing::Contains(5001));
    EXPECT_EQ(game.Get("Complete_5001"), 1);
    EXPECT_EQ(game.Get("iq_point"), points);
    game.WaitFor("PopupCompleteStory");
    game.Run("tap continueBtn");
    game.Run("wait 1");
    game.Run("tap btnTab0");
    game.Run("wait 2");
    EXPECT_EQ(game.Get("level_unlock_story"), 5002) << "the next chapter opens";
    // The 6 tokens set at the start pay for chapter 2 exactly.
    EXPECT_EQ(game.Get("total_jigsaw"), 0);
    EXPECT_EQ(game.Get("iq_point"), points) << "paid once";

    // The tutorial ended with the first chapter: the second offers the hint button, and no hand shows the way.
    game.Run("tap Chapter 2");
    game.WaitFor("NewGamePlay");
    EXPECT_FALSE(game.Find("hintBtn").is_null());
    bool isHandShown = false;
    // Fourteen looks, half a second apart, cover 7 seconds, longer than the 6 that the first
    // visit's test allows for the hand to appear.
    for (int look = 0; look < 14 && !isHandShown; ++look) {
      game.Run("wait 0.5");
      isHandShown = !game.Find("hand").is_null();
    }
    EXPECT_FALSE(isHandShown) << "the tutorial's hand loops on";
  }
}

}  // namespace
}  // namespace pelmora

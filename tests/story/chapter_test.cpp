/*
 * Plays the story chapters by dragging keys from a tray onto targets and checks hearts, reactions,
 * wins, losses, hints and ads. A right key is counted at once, but the next target and the win
 * state wait for the character's reaction, during which a blocker turns input away. Many tests
 * therefore look at the time between the last key and the win, when the win is already saved and
 * must be neither lost nor paid twice. Chapters are numbered from 1 and their ids are 5000 plus
 * that number.
 */
#include <algorithm>
#include <functional>

#include "app/save_controller.h"
#include "engine/core/motion.h"
#include "engine/core/random.h"
#include "jigsaw/catalogue/config_controller.h"
#include "online/leaderboard/iq_leaderboard.h"
#include "story/play/anim_controller.h"
#include "story/play/story_game_scene.h"
#include "story_test.h"

namespace pelmora {
namespace {

using Chapter = StoryTest;

// The keys of "Supper by the River": the boot, then logs and matches on one target, then the pot.
constexpr int kBoot = 1, kLogs = 2, kMatches = 3, kPot = 4, kCactus = 5;

TEST_F(Chapter, OnlyAKeyLetGoFarFromTheTrayCostsAHeart) {
  Play(2);
  // The two drops lie on either side of the limit of about 2.3 units.
  Drop(kCactus, Units(2.29f));
  EXPECT_EQ(Rules().numberLifeUsed, 0);
  const Vec2 rest = Driver::Find("rectMid")->position;
  Drop(kCactus, Units(2.31f));
  EXPECT_EQ(Rules().numberLifeUsed, 1);
  drive->Wait(0.2);
  // The heart's loss shakes this object, which must end exactly where it started or repeated
  // mistakes would make it drift.
  EXPECT_NE(Driver::Find("rectMid")->position, rest);
  drive->Wait(0.5);
  EXPECT_EQ(Driver::Find("rectMid")->position, rest);
  EXPECT_FALSE(Rules().listLiveChance[0]->Node().IsActive());
  EXPECT_TRUE(Rules().listLiveChance[1]->Node().IsActive());
}

TEST_F(Chapter, AKeyHeldWhenTheWindowLosesTheFocusGoesHomeForFree) {
  Play(2);
  const Ref<KeyThing> key = Rules().FindKey(kCactus);
  Player().PickUp(key);
  // Far enough up that letting go here would normally cost a heart.
  Player().CarryTo(key, {-150, key->startPos.y + 700});
  drive->SetFocus(false);
  drive->SetFocus(true);
  drive->Wait(1);
  // The finger lifts only after the key has gone home, and that late release must not count as a
  // drop.
  drive->Up();
  EXPECT_EQ(Rules().numberLifeUsed, 0);
  EXPECT_EQ(key->Node().position, key->firstPos);
  Solve(*drive, 1);
  EXPECT_EQ(Rules().numberStepDone, 1);
}

TEST_F(Chapter, OnlyTheOpenTargetsNextKeyIsAcceptedAndTheFingerMayStayDown) {
  Play(2);
  // Carries the key to the target and then moves on with the finger still down, so an accepted key
  // must already have left the finger; otherwise the release elsewhere would cost a heart.
  const auto offer = [&](int id, const std::string& target) {
    const Ref<KeyThing> key = Rules().FindKey(id);
    Player().PickUp(key);
    Player().CarryTo(key, Driver::Find(target)->WorldPosition());
    drive->Glide({540, 1300}, 20);
    drive->Up();
    return key->isDone;
  };
  EXPECT_FALSE(offer(kPot, "Target 3"));
  EXPECT_TRUE(offer(kBoot, "Target 1"));
  // Logs and matches share Target 2 but have a fixed order, so the matches are refused until the
  // logs are in.
  EXPECT_FALSE(offer(kMatches, "Target 2"));
  EXPECT_TRUE(offer(kLogs, "Target 2"));
  EXPECT_EQ(Rules().numberStepDone, 2);
  // The two refused offers; the two accepted keys cost nothing.
  EXPECT_EQ(Rules().numberLifeUsed, 2);
}

TEST_F(Chapter, TheBlockerStandsThroughEveryReactionSoThatNothingDoneMeanwhileCosts) {
  for (int chapter = 1, chapters = 1; chapter <= chapters; ++chapter) {
    Play(chapter);
    // The number of chapters is known only once a game is running, so the loop starts with a bound
    // of 1 and corrects it here.
    chapters = static_cast<int>(Templates::Under(ConfigController::kStoryLevelFolder).size());
    const int id = PlayedId();
    // One heart left: a wrong key that got through now would lose the chapter.
    for (int heart = 0; heart < 2; ++heart) Drop(Rules().listKey.front()->id, 700);
    ASSERT_EQ(Rules().numberLifeUsed, 2);

    for (int step = 1; step <= Rules().numberStep; ++step) {
      ASSERT_EQ(Solve(*drive, 1), 1);
      ASSERT_EQ(Rules().numberStepDone, step);
      // Until the character has reacted, every frame has the blocker up, whatever an impatient player does.
      bool hasReacted = false;
      const auto frame = [&](const std::function<void()>& input) {
        input();
        if (!hasReacted) {
          EXPECT_TRUE(IsShown("blockRaycast")) << "chapter " << chapter << ", key " << step;
        }
        // Updated after the check, so the blocker must still be up in the very frame in which the
        // reaction ends.
        hasReacted = Story().isFinishAnim || Story()._GameState != GameState::Gameplay;
      };
      // Shrunk by 150 on each side, so that the chosen key lies well inside the tray's view and
      // the press would really land on it.
      const Rect view = Story().hScrollController->Node().WorldRect().Grown(-150);
      const auto& keys = Rules().listKey;
      const auto seen =
          std::ranges::find_if(keys, [&](const auto& key) { return view.Contains(key->Node().WorldPosition()); });
      if (seen != keys.end()) {
        const Vec2 at = (*seen)->Node().WorldPosition();
        frame([&] { drive->Down(at); });
        // Ends 800 above the start, where a key that had slipped through the blocker would cost
        // the last heart.
        for (int lift = 1; lift <= 10; ++lift) frame([&] { drive->Move(at + Vec2(0, 80 * lift)); });
        frame([&] { drive->Up(); });
        EXPECT_FALSE((*seen)->isDragging);
      }
      frame([&] { drive->Tap("backToHomeBtn"); });
      for (int frames = 0; !hasReacted; ++frames) {
        ASSERT_LT(frames, 600) << "chapter " << chapter << ", key " << step << ": no reaction ends";
        frame([&] { drive->Frames(); });
      }
      EXPECT_EQ(Rules().numberLifeUsed, 2) << "chapter " << chapter << ", key " << step;
    }
    ASSERT_TRUE(drive->WaitUntil([] { return Story()._GameState != GameState::Gameplay; }));
    EXPECT_EQ(Story()._GameState, GameState::Win) << "chapter " << chapter;
    WaitFor("winUI");
    // The taps on the home button during the reactions must not have left the chapter either.
    EXPECT_EQ(Scenes::CurrentName(), SceneName::NEW_GAMEPLAY);
    EXPECT_TRUE(DataLevelSave::GetCompleteLevel(id)) << "chapter " << chapter;
    EXPECT_EQ(UseProfile::CurrentNewGamePlayLevel(), chapter + 1);
    EXPECT_FALSE(IsShown("LoseBox"));
    // The next chapter starts from a home screen without this one's completion popup.
    UseProfile::SetBackFromStoryOpenPopUpComplete(false);
    drive.reset();
  }
}

TEST_F(Chapter, TheNextTargetAndTheWinWaitForTheReactionToATargetsSecondKey) {
  Play(2);
  // Boot, logs and matches: the third key is the second one of Target 2.
  Solve(*drive, 3);
  drive->Wait(2);
  EXPECT_FALSE(Rules().OpenTarget());
  ASSERT_TRUE(drive->WaitUntil([] { return bool(Rules().OpenTarget()); }, 2));
  EXPECT_EQ(Rules().OpenTarget()->Node().name, "Target 3");

  // This chapter ends on its target of two keys.
  UseProfile::SetCurrentNewGamePlayLevel(4);
  Scenes::Load(SceneName::NEW_GAMEPLAY);
  drive->Wait(1);
  Solve(*drive);
  drive->Wait(2);
  EXPECT_EQ(Story()._GameState, GameState::Gameplay);
  drive->Wait(2);
  EXPECT_EQ(Story()._GameState, GameState::Win);
}

// Reactions are looked up by the names in listAnimAction. If a key without a playable one never
// ended its reaction, the blocker would stay up and the chapter could not be won.
TEST_F(Chapter, AKeyThatNamesASpentPairOrNoneStillEndsItsReaction) {
  Play(2);
  Rules().FindKey(kLogs)->listAnimAction = {"foot"};
  Rules().FindKey(kMatches)->listAnimAction = {};
  Win();
  EXPECT_EQ(Story()._GameState, GameState::Win);
}

TEST_F(Chapter, AKeyLetGoJustAfterTheWinNeitherWinsAgainNorCostsAHeart) {
  Play(2);
  Solve(*drive, 4);
  ASSERT_TRUE(drive->WaitUntil([] { return Story()._GameState == GameState::Win; }));
  // Would cost a heart in play, but the chapter is already decided.
  Drop(kCactus, 700);
  WaitFor("winUI");
  drive->Wait(2);
  // One past the chapter played, so the win was counted once.
  EXPECT_EQ(UseProfile::CurrentNewGamePlayLevel(), 3);
  EXPECT_EQ(UseProfile::CurrentTodayCompletedLevelsEditorChoice(), 1);
  EXPECT_FALSE(IsShown("LoseBox"));
}

TEST_F(Chapter, TheLastKeyWritesTheWinAndTheWinScreenPaysNothingMore) {
  Play(2);
  // Read before playing, as the later checks compare with what the player already had.
  const int points = UseProfile::IqPoint();
  Solve(*drive);
  ASSERT_EQ(Story()._GameState, GameState::Gameplay) << "the character is still reacting to the pot";
  EXPECT_TRUE(GameController::Instance()->saveController->IsLevelComplete(5002));
  EXPECT_TRUE(DataLevelSave::GetCompleteLevel(5002));
  EXPECT_EQ(UseProfile::IqPoint(), points + IqLeaderboard::BasePointStory);
  EXPECT_EQ(UseProfile::CurrentTodayCompletedLevelsEditorChoice(), 1);
  EXPECT_EQ(UseProfile::FirstWinStoryLevel, 5002) << "the home screen celebrates it";

  // Hearts that ran out now could not take back a win that is written.
  while (!Rules().IsOutOfHearts()) Rules().RemoveLife();
  Story().CheckWinLose();
  EXPECT_NE(Story()._GameState, GameState::Lose);

  WaitFor("winUI");
  drive->Wait(1.7);
  EXPECT_TRUE(IsShown("animPoint")) << "a first completion counts its points up";
  // The screen counts up to the total written with the last key; adding the chapter's points again
  // would show here.
  EXPECT_EQ(DataLevelSave::LocalPoint, points + IqLeaderboard::BasePointStory);
  EXPECT_EQ(UseProfile::IqPoint(), points + IqLeaderboard::BasePointStory);
  EXPECT_EQ(UseProfile::CurrentTodayCompletedLevelsEditorChoice(), 1);
  EXPECT_EQ(Events("analytics", "level_complete").size(), 1) << "the win sequence reports it once";
  EXPECT_FALSE(IsShown("LoseBox"));
}

TEST_F(Chapter, TheFirstChaptersTutorialEndsWithItsWinAndShowsNoHintButtonOnTheWay) {
  // The tutorial flag is set after the earlier progress is in place and before the chapter is
  // entered from its tab.
  Reach(1);
  UseProfile::SetIsInFirtLevel(true);
  OpenStoryTab();
  TapAndEnter("Chapter 1", SceneName::NEW_GAMEPLAY);
  Solve(*drive, 2);
  // The looping hand is on its way to the last target as its key goes in, and ends its move during the reaction.
  WaitFor("hand", 6);
  Solve(*drive, 1);
  ASSERT_EQ(Story()._GameState, GameState::Gameplay) << "the character is still reacting";
  EXPECT_FALSE(UseProfile::IsInFirtLevel()) << "written with the win";

  // Counted frame by frame, because a button that flashes up for a single frame would escape a
  // check at the end.
  int hintButtonFrames = 0;
  for (int frame = 0; !IsShown("winUI"); ++frame) {
    ASSERT_LT(frame, 10 * 60) << "no win screen";
    drive->Frames();
    hintButtonFrames += IsShown("hintBtn");
  }
  // The button's size swings, so the largest scale over three seconds is kept; a single reading
  // could catch it at rest.
  float beckon = 1;
  for (int frame = 0; frame < 3 * 60; ++frame) {
    drive->Frames();
    hintButtonFrames += IsShown("hintBtn");
    beckon = std::max(beckon, Driver::Find("nextLv")->scale.x);
  }
  EXPECT_EQ(hintButtonFrames, 0);
  EXPECT_FALSE(IsShown("hand"));
  EXPECT_GT(beckon, 1.2f) << "the next button beckons the player on";
}

TEST_F(Chapter, ALossIsFinalAndHomeLeadsToThePuzzles) {
  Play(2);
  for (int heart = 0; heart < 3; ++heart) Drop(kCactus, 700);
  EXPECT_EQ(Story()._GameState, GameState::Lose);
  EXPECT_FALSE(Rules().OpenTarget());
  // Called after the loss, this must not turn it into a win: the win screen is checked for below.
  Story().TestLevel();
  WaitFor("LoseBox", 0.6);
  drive->Wait(2);
  EXPECT_FALSE(IsShown("winUI") || IsShown("hintBtn"));
  TapAndEnter("homeBtn", SceneName::HOME_SCENE);
  EXPECT_TRUE(IsShown("LevelsTab"));
  EXPECT_FALSE(IsShown("PopupCompleteStory"));
}

TEST_F(Chapter, ReplayStartsTheChapterJustWonAndEarnsNothingMore) {
  Play(1);
  Win();
  // A repeated check after the win must not advance the player or count the chapter again.
  Story().CheckWinLose();
  EXPECT_EQ(UseProfile::CurrentNewGamePlayLevel(), 2);
  EXPECT_EQ(UseProfile::CurrentTodayCompletedLevelsEditorChoice(), 1);
  EXPECT_TRUE(IsShown("animPoint"));
  const int points = DataLevelSave::LocalPoint;
  EXPECT_GT(points, 0);

  TapAndEnter("replayLv", SceneName::NEW_GAMEPLAY);
  // The current level has already moved on to 2, so replay cannot simply open the current level.
  EXPECT_EQ(PlayedId(), 5001);
  Solve(*drive);
  WaitFor("winUI");
  // Tapped as soon as the win screen appears, while its buttons are still fading in.
  drive->Tap("nextLv");
  drive->Wait(2);
  ASSERT_EQ(Scenes::CurrentName(), SceneName::NEW_GAMEPLAY) << "a button answered before it had faded in";
  EXPECT_FALSE(IsShown("animPoint"));
  EXPECT_EQ(DataLevelSave::LocalPoint, points);
}

TEST_F(Chapter, AHintLeadsFromTheKeyToItsTargetAndIsPaidFor) {
  Play(5);
  UseProfile::SetHint(1);
  drive->Tap("hintBtn");
  const Ref<Object> hand = WaitFor("hand", 2);
  EXPECT_LT(Distance(hand->WorldPosition(), Driver::Find("Key 1")->WorldPosition()), 1);
  // The tray has to bring the key into view, or the hand would point at something the player
  // cannot see.
  EXPECT_TRUE(Driver::Find("keyScroll")->WorldRect().Contains(hand->WorldPosition()));
  WaitFor("hintBtn", 2);
  EXPECT_LT(Distance(hand->WorldPosition(), Driver::Find("Target 1")->WorldPosition()), 1);
  EXPECT_EQ(UseProfile::Hint(), 0);
  EXPECT_TRUE(IsShown("iconAdsHint"));

  drive->Wait(1);
  // No hints are left, so this one asks for a video; there is none, and the count must stay at 0
  // and not drop below.
  drive->Tap("hintBtn");
  drive->Wait(0.2);
  EXPECT_TRUE(Shows("No video at the moment!"));
  EXPECT_FALSE(IsShown("hand"));
  EXPECT_EQ(UseProfile::Hint(), 0);
}

TEST_F(Chapter, EveryWayOutShowsAnAdWhateverTheLevelAndIsReported) {
  LaunchHosted(nlohmann::json::object(), kAdSettings);
  Play(2);
  // The scene is entered by the tap that closes the ad, not by the button itself.
  const auto leaveBy = [&](const char* button, const char* scene) {
    drive->Tap(button);
    WaitFor("adClose", 2);
    TapAndEnter("adClose", scene);
  };
  const auto reported = [&](const char* event, const char* param) {
    std::string values;
    for (const nlohmann::json& params : Events("analytics", event)) values += params[param].get<std::string>() + " ";
    return values;
  };

  drive->Tap("hintBtn");
  // Just over the 5 seconds that a video has to be watched for its reward.
  drive->Wait(5.1);
  drive->Tap("adClose");
  WaitFor("hand", 2);
  WaitFor("hintBtn", 4);
  Lose(kCactus);
  leaveBy("retryBtn", SceneName::NEW_GAMEPLAY);
  Win();
  leaveBy("replayLv", SceneName::NEW_GAMEPLAY);
  Win();
  leaveBy("nextLv", SceneName::HOME_SCENE);

  EXPECT_EQ(reported("ads_reward_show", "placement"), "Hint ");
  EXPECT_EQ(reported("ad_inter_show", "actionWatch"), "retry replay next_level ");
  // Story chapters report their level as -1. The three starts are the first play, the retry and
  // the replay.
  EXPECT_EQ(reported("level_start", "level"), "-1 -1 -1 ");
  EXPECT_EQ(reported("level_complete", "level"), "-1 -1 -1 ") << "two wins and the way back";
}

TEST_F(Chapter, LeavingWaitsForAnInterstitialAndAVideoPaysForAHint) {
  LaunchHosted(nlohmann::json::object(), kAdSettings);
  Play(1);
  UseProfile::SetHint(0);
  const auto watchAd = [&] {
    // The ad is left open for 8 seconds to show that the game does not leave behind it; the video
    // is also over by then.
    drive->Wait(8);
    ASSERT_EQ(Scenes::CurrentName(), SceneName::NEW_GAMEPLAY);
    WaitFor("adClose");
    drive->Tap("adClose");
  };
  drive->Tap("hintBtn");
  watchAd();
  WaitFor("hand", 2);
  // The hint that the video paid for is spent at once on the hand, so none remains in store.
  EXPECT_EQ(UseProfile::Hint(), 0);
  drive->Tap("backToHomeBtn");
  watchAd();
  WaitForScene(SceneName::HOME_SCENE);
}

TEST_F(Chapter, TheTrayKeepsItsOrderAndSpacingUnderFastPlay) {
  Play(5);
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(drive->WaitUntil([] { return bool(Rules().OpenTarget()) && !IsShown("blockRaycast"); }));
    // Presses at random places along the tray, moves only 60 up and at most 30 sideways, and lets
    // go after a random number of frames. Such flicks must neither cost a heart nor leave a key
    // out of place.
    for (int flick = 0; flick < 25; ++flick) {
      const Vec2 at(Random::Range(60.f, 1020.f), 345);
      drive->Down(at);
      drive->Move(at + Vec2(Random::Range(-30.f, 30.f), 60));
      drive->Frames(Random::Range(0, 5));
      drive->Up();
    }
    Solve(*drive, 1);
  }
  drive->Wait(1);
  EXPECT_EQ(Rules().numberLifeUsed, 0);
  const Ref<Object> content = Story().hScrollController->parentElement;
  ASSERT_EQ(content->ChildCount(), 6);
  for (int i = 0; i < 6; ++i) {
    const Object& key = Rules().listKey.at(i)->Node();
    EXPECT_EQ(key.SiblingIndex(), i);
    // The keys stand 310 apart from 170 on, so the third is at 790.
    EXPECT_NEAR(key.position.x, 170 + 310 * i, 0.01);
    EXPECT_NEAR(key.WorldPosition().y, content->WorldRect().Center().y, 0.01);
  }
}

TEST_F(Chapter, OneThatCannotBeLoadedGivesWayToAnEarlierOneOrToTheHomeScreen) {
  Reach(1);
  EXPECT_EQ(LevelConfigUtilities::GetLevelBundleByRealId(5005).value().levelType, LevelType::Story);
  // Replaces the chapter's template with one that throws, as a chapter that cannot be built would.
  const auto spoil = [](int number) {
    Templates::Register(StoryLevel::PathOf(number), [](Ref<Object>) { throw std::runtime_error("spoilt"); });
  };
  const auto ask = [&](int number) {
    UseProfile::SetCurrentNewGamePlayLevel(number);
    GameController::LoadScene(SceneName::NEW_GAMEPLAY);
    drive->Wait(3);
  };
  spoil(3);
  // There are five chapters, so 9 falls back to 5; the spoilt 3 gives way to 2, and -4 is raised
  // to 1. The level actually played is also written back as the current one.
  for (const auto& [asked, played] : {std::pair{9, 5}, {3, 2}, {-4, 1}}) {
    ask(asked);
    EXPECT_EQ(PlayedId(), 5000 + played);
    EXPECT_EQ(UseProfile::CurrentNewGamePlayLevel(), played);
  }
  spoil(1);
  spoil(2);
  ask(3);
  EXPECT_EQ(Scenes::CurrentName(), SceneName::HOME_SCENE);
}

TEST_F(Chapter, AnUntouchedChapterMovesAsALoopDoesThroughItsIdleFidgets) {
  // Its rain, breathing and blinking go on for ever, and now and then someone sneezes or sighs: nobody waits on any
  // of it, so the window may draw it at the slower rate of a loop.
  Play(2);
  // Lets the chapter's opening finish, so that only idle movement is measured.
  drive->Wait(4);
  const AnimController& animation = *Story().currentStoryLevel->animCtrl;
  const AnimationState& state = animation.skeletonGraphic->State();
  int fidgetFrames = 0, livelyFrames = 0;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    drive->Frames(1);
    livelyFrames += !Motion::IsOnlyAmbient();
    // Track 0 is left out: the tracks from 1 up, one for each animation pair, are where the
    // fidgets are looked for.
    for (int track = 1; track <= std::ssize(animation.allAnimPairs); ++track) {
      const AnimationState::Entry entry = state.Current(track);
      fidgetFrames += entry && entry->isIdle;
    }
  }
  // Without a fidget in the measured time the check below would prove nothing about them.
  EXPECT_GT(fidgetFrames, 0) << "in 20 seconds someone fidgets";
  EXPECT_EQ(livelyFrames, 0);
}

}  // namespace
}  // namespace pelmora

/*
 * Covers the help that a board gives: the tutorial's hand on the first level, the hint button and
 * its pulse. The tests use touches and waits as a player would, and read the outcome from the
 * screen, the profile and the tutorial controller. Delays are checked from both sides, shortly
 * before the moment and shortly after it, so one that grows or shrinks fails.
 */
#include "app/names.h"
#include "app/use_profile.h"
#include "game_support/board_test.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/board/tutorial_controller.h"

namespace pelmora {
namespace {

class HintTest : public BoardTest {
 protected:
  void TouchTheBoard() {
    drive->Down({540, 1200});
    drive->Up();
  }
};

TEST_F(HintTest, TheFirstLevelsHandWaitsForATouchAndAHesitation) {
  StartOnBoard();
  drive->Wait(8);
  EXPECT_FALSE(IsShown("hand") || IsShown("hintBtn") || IsShown("homeBtn"));
  drive->Down({540, 1200});
  // Neither the untouched wait above nor this long press brings the hand; it comes between 3.4 and
  // 3.6 seconds after the release.
  drive->Wait(8);
  drive->Up();
  drive->Wait(3.4);
  EXPECT_FALSE(Play().tutorialController->isHandBusy);
  drive->Wait(0.2);
  EXPECT_TRUE(Play().tutorialController->isHandBusy);
  WaitFor("hand", 2);
}

TEST_F(HintTest, AReplayOfTheFirstLevelTeachesItAgainAndMayBeLeft) {
  const auto expectTheNextButtonBeckons = [&](const char* when) {
    WaitFor("winUI");
    drive->Wait(3);
    const Object& next = *Driver::Find("nextLv");
    bool hasGrown = false;
    // The button's size varies, so a single look could catch it at rest. One frame above 1.01
    // among the 30 is enough.
    for (int frame = 0; frame < 30; ++frame, drive->Frames()) hasGrown = hasGrown || next.scale.x > 1.01f;
    EXPECT_TRUE(hasGrown) << when;
  };
  StartOnBoard();
  Solve(*drive);
  expectTheNextButtonBeckons("the first win");
  drive->Tap("nextLv");
  WaitForScene(SceneName::HOME_SCENE);
  drive->Tap("Level 1");
  drive->Wait(0.8);
  drive->Tap("replayBtn");
  WaitForScene(SceneName::GAME_PLAY);
  EXPECT_EQ(UseProfile::CurrentLevel(), 1);
  EXPECT_EQ(DataLevelSave::TotalPicesDone(1), 0) << "a replay";

  EXPECT_FALSE(IsShown("hintBtn"));
  EXPECT_TRUE(IsShown("homeBtn")) << "the level has been won once";
  TouchTheBoard();
  drive->Wait(3.4);
  EXPECT_FALSE(Play().tutorialController->isHandBusy);
  drive->Wait(0.2);
  EXPECT_TRUE(Play().tutorialController->isHandBusy) << "the lesson again";

  Solve(*drive);
  expectTheNextButtonBeckons("the replay's win");
}

TEST_F(HintTest, AHintScrollsToThePieceAndLeadsToItsSlotUntilATouch) {
  StartLevel(24);
  UseProfile::SetHint(2);
  const Ref<GoalsPost> slot = Board().currentGrass->lsGoalsPost[0];
  // A condition of the test itself: only a piece that starts out of view makes the hint scroll.
  // Another seed or level may break it.
  ASSERT_GT(slot->piece->firstIndex, 3) << "with this seed the piece starts out of view";
  drive->Tap("hintBtn");
  EXPECT_EQ(UseProfile::Hint(), 1);
  EXPECT_FALSE(IsShown("hintBtn"));

  const Ref<Object> hand = WaitFor("hand");
  const auto isAt = [&](const Object& object) { return Distance(hand->WorldPosition(), object.WorldPosition()) < 2; };
  EXPECT_TRUE(isAt(slot->piece->Node()));
  // Growing by -100 shrinks the tray's rectangle, so the piece must have scrolled well inside and
  // not just to the edge.
  EXPECT_TRUE(Tray().Node().WorldRect().Grown(-100).Contains(hand->WorldPosition()));
  EXPECT_TRUE(drive->WaitUntil([&] { return isAt(slot->Node()); }, 3));
  EXPECT_TRUE(drive->WaitUntil([&] { return isAt(slot->piece->Node()); }, 3)) << "another pass";

  TouchTheBoard();
  drive->Wait(4);
  EXPECT_FALSE(IsShown("hand"));
  EXPECT_EQ(TextOf("txtHint"), "1");
}

TEST_F(HintTest, WithNoHintAndNoVideoNothingIsShownOrSpent) {
  // The default settings load no ads and the profile is given no hints, so the tap has nothing to
  // draw on.
  StartLevel(2);
  EXPECT_TRUE(IsShown("iconAdsHint"));
  drive->Tap("hintBtn");
  drive->Wait(2);
  EXPECT_FALSE(IsShown("hand"));
  EXPECT_EQ(UseProfile::Hint(), 0);
}

TEST_F(HintTest, TheButtonPulsesFrom15To25SecondsAfterTheLastPiece) {
  StartLevel(2);
  // Time passes before the piece is placed, so a pulse counted from the level's start would fail
  // the looks below.
  drive->Wait(10);
  Solve(*drive, 1);
  // The waits add up to looks at 14.8, 15.2, 24.8 and 25.2 seconds, one on either side of each
  // limit.
  for (const auto& [seconds, pulses] : {std::pair{14.8, false}, {0.4, true}, {9.6, true}, {0.4, false}}) {
    drive->Wait(seconds);
    EXPECT_EQ(IsShown("hintPulse"), pulses);
  }
}

}  // namespace
}  // namespace pelmora

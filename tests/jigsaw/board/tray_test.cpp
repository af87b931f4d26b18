/*
 * Plays boards through a simulated pointer and checks what the tray of loose pieces does with each
 * press, drag and settle. Most tests start a level, drive the finger, wait for the motion to end
 * and then call one shared check that the tray is back at rest. Time passes by the driver's waits,
 * so the lengths of the waits are part of what is tested. The later tests leave the tray itself:
 * sizes of pieces, a game killed between pieces, and whole catalogues solved on several screens.
 */
#include <random>

#include "engine/audio/audio.h"
#include "game_support/board_test.h"
#include "game_support/drive_process.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "platform/haptics.h"

namespace pelmora {
namespace {

/// How far inside the tray's edges a piece must be to be pressed whole.
constexpr float kEdge = 150;

class TrayTest : public BoardTest {
 protected:
  // Passes only when the tray is at rest, so callers first wait for a released piece to get home.
  // The expectations about blocking, scrolling and dragging catch an animation that ended without
  // giving input back.
  void ExpectTidyTray() {
    const auto& pieces = Board().pieces;
    ASSERT_EQ(Tray().parentElement->ChildCount(), std::ssize(pieces));
    for (int i = 0; i < std::ssize(pieces); ++i) {
      EXPECT_EQ(pieces[i]->Node().SiblingIndex(), i);
      // Places are 310 apart and start at 170: three pieces stand at 170, 480 and 790. The content
      // is then 30 + 930 = 960 wide, which leaves the same 170 after the last centre as before the
      // first.
      EXPECT_LT(Distance(pieces[i]->Node().position, {170 + 310 * i, pieces[0]->firstPos.y}), 0.01f) << "place " << i;
      EXPECT_EQ(pieces[i]->thumnail->Node().size, pieces[i]->startSize);
    }
    EXPECT_NEAR(Tray().parentElement->size.x, 30 + 310 * pieces.size(), 0.01f);
    EXPECT_FALSE(Tray().blockRaycast->IsActive());
    EXPECT_TRUE(Tray().scroll->IsEnabled());
    EXPECT_TRUE(Tray().isCanDrag);
  }
};

TEST_F(TrayTest, ADragWithin70DegreesOfUpPullsThePieceOutAndAnyOtherScrolls) {
  StartLevel(5);
  const Ref<Piece> piece = Board().pieces[1];
  // Each angle turns a stroke of 60 units away from straight up, and 69 against 71 brackets the
  // limit. Straight down neither pulls nor scrolls. The scrolling case comes last, since an offset
  // left by it would spoil the expectations of the others.
  for (const auto& [degrees, pullsOut] : {std::pair{0.f, true}, {-69, true}, {69, true}, {180, false}, {71, false}}) {
    const Vec2 from = piece->Node().WorldPosition();
    drive->Down(from);
    drive->Glide(from + Affine::From({0, 0}, degrees) * Vec2(0, 60), 3);
    EXPECT_EQ(piece->isDragging, pullsOut) << degrees;
    EXPECT_EQ(Tray().scroll->Offset() > 0, degrees == 71) << degrees;
    drive->Up();
    drive->Wait(0.4);
  }
  ExpectTidyTray();
}

TEST_F(TrayTest, APieceSettlesUnderTheFingerOnlyNearItsOwnOpenSlot) {
  StartLevel(3);
  const Ref<GoalsPost> closed = Board().lsGrass[1]->lsGoalsPost[0], open = Board().lsGrass[0]->lsGoalsPost[4];
  Player().PickUp(closed->piece);
  // The piece is carried exactly onto its slot, so only the region, which is not open yet, can be
  // what refuses it.
  Player().CarryTo(closed->piece, closed->Node().WorldPosition());
  EXPECT_FALSE(closed->wasActive);

  Player().PickUp(open->piece);
  const Vec2 wayRound{1000, 300};
  drive->Move(wayRound);
  drive->Wait(0.5);
  const auto& pieces = Board().pieces;
  // While the piece is held, those after it stand one place to the left. Their firstPos still
  // names the old places, so piece i is compared with the firstPos of piece i - 1.
  for (int i = open->piece->firstIndex + 1; i < std::ssize(pieces); ++i) {
    EXPECT_EQ(pieces[i]->Node().position, pieces[i - 1]->firstPos) << "the gap is closed";
  }
  // The reach lies between these two offsets: 97 units to the side is refused and 95 is taken.
  Player().CarryTo(open->piece, open->Node().WorldPosition() + Vec2(97, 0));
  EXPECT_FALSE(open->wasActive);
  Player().CarryTo(open->piece, open->Node().WorldPosition() + Vec2(95, 0));
  // The piece settles during the carry, before the finger is lifted.
  EXPECT_TRUE(open->wasActive && Input::IsHeld());
  EXPECT_EQ(DataLevelSave::GetSaveLevel(3), fmt::format("{},", open->id));
  EXPECT_EQ(TextOf("numberPiece"), "1/12");
  EXPECT_EQ(Audio::History().back().clip, "pieceDone");
  EXPECT_EQ(platform::Haptics::LastPlayed(), platform::Haptic::SoftImpact);
  drive->Up();
  drive->Wait(1.5);
  // The bar counts the open region's pieces and the label the whole board's, so one piece is 1/6
  // here and 1/12 there.
  EXPECT_NEAR(Scene().fillProgress->fillAmount, 1.f / 6, 1e-4);
  ExpectTidyTray();
}

TEST_F(TrayTest, APressSoonAfterASettleTakesTheNextPieceAtOnce) {
  StartLevel(5);
  // Settles the first free slot of the region that is open at the time of the call. Failures
  // throw, because an ASSERT inside a lambda would leave only the lambda and let the test run on.
  const auto settleOne = [&] {
    const auto& slots = Board().currentGrass->lsGoalsPost;
    const auto free = std::ranges::find_if(slots, [](const Ref<GoalsPost>& slot) { return !slot->wasActive; });
    if (free == slots.end()) throw std::runtime_error("no free slot is left");
    Player().PickUp((*free)->piece);
    Player().CarryTo((*free)->piece, (*free)->Node().WorldPosition());
    if (!(*free)->piece->isDone) throw std::runtime_error("the piece did not settle");
  };
  // Finds the first piece whose centre lies at least kEdge inside the tray's rectangle, so that
  // the press lands on a piece and not on a clipped edge.
  const auto inView = [&] {
    const Rect view = Tray().Node().WorldRect().Grown(-kEdge);
    for (const Ref<Piece>& piece : Board().pieces) {
      if (view.Contains(piece->Node().WorldPosition())) return piece;
    }
    throw std::runtime_error("no piece is in view");
  };

  // The settle ends that drag: the finger, still down, pulls nothing else out.
  settleOne();
  drive->Glide(Tray().Node().WorldRect().Center(), 6);
  drive->Glide(Tray().Node().WorldRect().Center() + Vec2(0, 200), 6);
  EXPECT_FALSE(Tray().HeldItem());
  drive->Up();
  drive->Wait(1.5);

  // With the settle above, these eight rounds need nine pieces to settle, and one more must be in
  // view after each for the press.
  for (const double delay : {0.05, 0.36, 0.38, 0.45, 0.48, 0.6, 0.9, 1.2}) {
    settleOne();
    drive->Up();
    drive->Wait(delay);
    // One press, resting a moment before it heads up, as a quick player makes it.
    const Ref<Piece> next = inView();
    const Vec2 at = next->Node().WorldPosition();
    drive->Down(at);
    drive->Frames(4);
    drive->Glide(at + Vec2(0, 90), 3);
    EXPECT_TRUE(next->isDragging) << "pressed " << delay << " s after a settle";
    // The pulled piece is let go and given time to return, so each delay starts from a tray at
    // rest.
    drive->Up();
    drive->Wait(1.5);
  }
  ExpectTidyTray();
}

TEST_F(TrayTest, ComesToRestTidyHoweverWildlyItIsPlayed) {
  StartLevel(7);
  // The fixed seed gives the same sequence of numbers on every run, so a failure can be repeated.
  // The remainder keeps each draw from 0 to limit - 1.
  std::mt19937 dice(5);
  const auto upTo = [&](int limit) { return static_cast<int>(dice() % limit); };
  for (int round = 0; round < 12; ++round) {
    for (int drag = 0; drag < 25; ++drag) {
      const Vec2 from(60 + upTo(960), 350);
      drive->Down(from);
      drive->Glide(from + Vec2(upTo(900) - 450, upTo(300)), 1 + upTo(3));
      // About half of the held pieces are steered to their slots. The last one is not, because a
      // won board hides the tray that the check below needs.
      if (const Ref<TrayItem> held = Tray().HeldItem(); held && upTo(2) && Board().pieces.size() > 1) {
        // A carried piece rides kCarryHeight above the finger, so the finger aims that far below
        // the slot.
        drive->Move(Board().SlotWithId(held->id)->Node().WorldPosition() - Vec2(0, TrayItem::kCarryHeight));
        drive->Frames(8 + upTo(24));
      }
      // About one drag in twelve loses or regains the focus while the finger is still down.
      if (upTo(12) == 0) drive->SetFocus(upTo(2));
      drive->Up();
      drive->Frames(upTo(4));
    }
    drive->Wait(1.5);
    ExpectTidyTray();
  }
  EXPECT_LT(Board().pieces.size(), 12u) << "too few pieces settled to prove anything";
}

TEST_F(TrayTest, LosingTheScreenSendsThePieceHomeAndBlocksInputForAMoment) {
  StartLevel(5);
  const Ref<Piece> piece = Board().pieces[0];
  Player().PickUp(piece);
  drive->SetFocus(false);
  // The piece is on its way home after 0.25 s, with input blocked, and 0.1 s later it must have
  // arrived and the block must be gone.
  drive->Wait(0.25);
  EXPECT_FALSE(piece->isDragging);
  EXPECT_TRUE(Tray().blockRaycast->IsActive());
  drive->Wait(0.1);
  ExpectTidyTray();
}

TEST_F(TrayTest, SavedPiecesAreSettledOnceAndOpenTheNextRegion) {
  // The second 8 counts once, and 99 and x are skipped. That leaves seven ids, so 7 of 12 are
  // settled and five pieces stay in the tray.
  StartLevel(3, "7,8,8,99,x,9,10,11,12,1,");
  EXPECT_EQ(TextOf("numberPiece"), "7/12");
  EXPECT_EQ(Board().currentGrass, Board().lsGrass[1]);
  EXPECT_EQ(Board().currentGrass->outLine->color.a, 0) << "the lines wait a second";
  drive->Wait(2);
  EXPECT_EQ(Board().currentGrass->outLine->color, kWhite);
  EXPECT_FALSE(Board().lsGrass[0]->outLine->Node().IsActive());
  EXPECT_EQ(Play().midCanvas->Child(1)->name, "Picture 1") << "drawn by id, not in the order of settling";
  EXPECT_EQ(Board().pieces.size(), 5u);
  ExpectTidyTray();
}

TEST_F(TrayTest, TheFifthPieceBringsAnInterstitialOnceOneIsDue) {
  Launch("[consent]\nrequired = false\n");
  StartLevel(12);
  // Waiting is not enough by itself: after these 300 seconds four pieces still bring no ad, and
  // the fifth does.
  drive->Wait(300);
  Solve(*drive, 4);
  EXPECT_FALSE(drive->WaitUntil([] { return IsShown("adClose"); }, 6));
  Solve(*drive, 1);
  WaitFor("adClose", 6);
  drive->Tap("adClose");
  drive->Wait(1);
  EXPECT_EQ(Play().countPicesShowInter, 0);
  ExpectTidyTray();
}

TEST(Piece, IsSizedForTheTray) {
  // A piece of 79 by 79 grows by half to 118.5, one with a side of 80 keeps its size, and one 260
  // wide takes the whole cell of 280.
  const Vec2 cell(280);
  EXPECT_EQ(Piece::TraySize({79, 79}, cell), Vec2(118.5f));
  EXPECT_EQ(Piece::TraySize({80, 60}, cell), Vec2(80, 60));
  EXPECT_EQ(Piece::TraySize({260, 100}, cell), cell);
}

TEST(KilledBoard, ResumesWithEveryPieceInPlace) {
  const TempDir folder;
  // Every round starts a new process on the same folder and expects the pieces of the rounds
  // before it: 0, 1, then 2 of 6. The kill follows the solve directly, so progress must be stored
  // as each piece settles and not on leaving.
  for (int placed = 0; placed < 3; ++placed) {
    DriveProcess game(folder.Path());
    game.WaitFor("numberPiece");
    EXPECT_EQ(game.Find("numberPiece")["text"], fmt::format("{}/6", placed));
    game.Run("solve 1");
    game.Kill();
  }
}

class ShippedBoards : public BoardTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ShippedBoards, AreAllFinishedByThePointerAlone) {
  options.screen = {GetParam().first, GetParam().second};
  StartLevel(1);
  const auto catalogue = LevelConfigUtilities::Snapshot();
  // The pointers reach into the snapshot, which therefore has to outlive the loop.
  for (const auto* list : {&catalogue->normal, &catalogue->editorChoice}) {
    for (const LevelData& level : *list) {
      OpenBoard(*drive, level);
      EXPECT_EQ(Solve(*drive), level.pieceCount) << level.description;
      EXPECT_TRUE(DataLevelSave::GetCompleteLevel(level.levelId)) << level.description;
      // The finished picture must be up before the next board is opened over it.
      WaitFor("skeletonGraphic");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedBoards,
                         testing::Values(std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{1440, 1920}));

}  // namespace
}  // namespace pelmora

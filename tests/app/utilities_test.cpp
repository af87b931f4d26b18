/*
 * Checks the app's general utilities: countdown and calendar arithmetic, random draws, heap
 * layouts, archives, threads, pooling, safe areas, singletons and messages. The pure functions are
 * compared with worked values or with properties that must hold over a range of inputs. Whatever
 * depends on frames or scenes uses the world fixture, where a change is made, time is allowed to
 * pass and the outcome is then read.
 */
#include <gmock/gmock.h>

#include <numeric>
#include <set>

#include "app/application_start.h"
#include "app/game_utils.h"
#include "app/helper.h"
#include "app/layout_components.h"
#include "app/sub_thread_controller.h"
#include "app/util/simple_pool.h"
#include "app/util/time_manager.h"
#include "app/zip_utilities.h"
#include "engine/core/screen.h"
#include "support/temp_dir.h"
#include "support/world_test.h"

namespace pelmora {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using Utilities = WorldTest;

DateTime At(const std::string& text) { return ParseDateTime(text).value(); }

TEST(TimeManager, WritesCountdowns) {
  using namespace TimeManager;
  // One row per duration, one column per format. For 3605 seconds ShowTime writes the hour as a
  // single digit and ShowTime3 pads it. At 90000, a day and an hour, ShowTime3 drops the hour,
  // while ToDateTimeString never turns hours into days and writes 25h.
  const struct {
    std::int64_t seconds;
    const char *first, *second, *third, *minutes, *withUnits;
  } kCases[] = {
      {5, "00:00:05", "00:05", "00:00:05", "00:05", "5 s"},
      {60, "00:01:00", "01:00", "00:01:00", "00:00", "1m:00s"},
      {125, "00:02:05", "02:05", "00:02:05", "00:00", "2m:05s"},
      {3605, "1:00:05", "1:00:05", "01:00:05", "00:00", "1h:00m:05s"},
      {86399, "23:59:59", "23:59:59", "23:59:59", "00:00", "23h:59m:59s"},
      {90000, "1 Day 1 Hour", "1 Day 1 Hour", "1 Days", "00:00", "25h:00m:00s"},
  };
  for (const auto& row : kCases) {
    const std::int64_t t = row.seconds;
    EXPECT_THAT((std::vector{ShowTime(t), ShowTime2(t), ShowTime3(t), ShowMinutesTime(t), ToDateTimeString(t)}),
                ElementsAre(row.first, row.second, row.third, row.minutes, row.withUnits));
  }
}

TEST(TimeManager, ReckonsWithDaysWeeksAndMonths) {
  using namespace TimeManager;
  const DateTime sunday = At("2026-03-01T10:00:00");
  // 93600 + 180 + 4.9 seconds: the fraction is dropped, not rounded.
  EXPECT_EQ(CaculateTime(sunday + 26h + 3min + 4900ms, sunday), 93784);
  // Half a second before midnight counts as no time left, while midnight itself has the full 86400
  // seconds ahead.
  EXPECT_EQ(TimeLeftPassTheDay(At("2026-03-01T23:59:59") + 500ms), 0);
  EXPECT_EQ(TimeLeftPassTheDay(At("2026-03-01T00:00:00")), 86400);
  // Ten o'clock plus 14 hours is exactly midnight, which already belongs to the next day; one
  // second less does not.
  EXPECT_TRUE(IsPassTheDay(sunday, sunday + 14h));
  EXPECT_FALSE(IsPassTheDay(sunday, sunday + 14h - 1s));
  EXPECT_EQ(GetLastDayOfMonth(At("2028-02-03T08:00:00")), At("2028-02-29T00:00:00"));
  // For a Sunday the result is the Monday that follows, for the Saturday before it the Monday
  // already past.
  EXPECT_EQ(ParseTimeStartWeek(sunday), At("2026-03-02T00:00:00"));
  EXPECT_EQ(ParseTimeStartWeek(sunday - 24h), At("2026-02-23T00:00:00"));
  // Here Sunday closes a week: 1 March belongs to the week of Monday 23 February, and only the
  // Monday after it opens week 1 of March.
  EXPECT_EQ(GetWeekNumberOfMonth(sunday), 4) << "the fourth week of February";
  EXPECT_EQ(GetWeekNumberOfMonth(sunday + 24h), 1);
  EXPECT_EQ(CaculatePing(sunday + 2250ms, sunday), -250);
}

TEST(Helper, DrawsOnlyAllowedNumbersAndEndsWhenThereAreNone) {
  std::set<int> drawn;
  // The lower bound can be drawn and the upper cannot, so 2 to 8 offers 2 to 7, less the excluded
  // 2, 4 and 5. Duplicates and numbers outside the range do no harm.
  for (int i = 0; i < 200; ++i) drawn.insert(Helper::RandomCustom(2, 8, {0, 2, 4, 4, 5, 9}));
  EXPECT_THAT(drawn, ElementsAre(3, 6, 7));
  // Both candidates, 1 and 2, are excluded. The call must still return, and gives the lower bound.
  EXPECT_EQ(Helper::RandomCustom(1, 3, {1, 2}), 1);
}

TEST(Helper, HeapsHoldEveryItemAndNoRowIsTooLong) {
  EXPECT_THAT(Helper::SetPos(9, 7), ElementsAre(1, 2, 3, 3));
  EXPECT_THAT(Helper::SetPos(22, 7), ElementsAre(5, 6, 6, 5));
  // The sum shows that no item is lost or added, whatever the shape of the heap.
  for (int longest = 4; longest < 9; ++longest) {
    for (int count = 1; count < 80; ++count) {
      const std::vector<int> rows = Helper::SetPos(count, longest);
      EXPECT_EQ(std::accumulate(rows.begin(), rows.end(), 0), count);
      EXPECT_LE(std::ranges::max(rows), longest);
    }
  }
}

TEST(Helper, TurnsADirectionByAnyAngle) {
  for (float angle = 0; angle <= 360; angle += 15) {
    // The start lies along the x axis, so the turned direction must be the cosine and sine of the
    // angle. Its length is divided out, and the last argument must not shift the result.
    const Vec2 turned = Helper::GetDirectionFromAngle_2({3, 0}, angle, {7, -2});
    EXPECT_LT(Distance(turned / Length(turned), {std::cos(Radians(angle)), std::sin(Radians(angle))}), 1e-4f) << angle;
  }
}

TEST(ZipUtilities, AFolderSurvivesPackingAndUnpacking) {
  const TempDir temp;
  WriteFile(temp / "in/a", "first");
  WriteFile(temp / "in/deep/er/b", "second");
  // The entries are stored relative to the folder: "in/a" comes out as "out/a", with no "in"
  // between.
  ZipUtilities::CreateTarGZ_FromDirectory(temp / "all.tgz", (temp / "in").string() + "/");
  ZipUtilities::ExtractTgz(temp / "all.tgz", temp / "out");
  EXPECT_EQ(ReadFile(temp / "out/a"), "first");
  EXPECT_EQ(ReadFile(temp / "out/deep/er/b"), "second");
}

TEST_F(Utilities, AFailingActionOnAThreadEndsTheWait) {
  expectedFailures = 1;
  SubThreadController::Init();
  std::thread::id handedBackOn;
  const TaskHandle wait =
      StartRoutine(stage, SubThreadController::RunOnSubThreadCoroutine([&] {
                     // Handed over before the throw, so the failure must not lose work already
                     // queued for the main thread.
                     SubThreadController::RunOnMainThread([&] { handedBackOn = std::this_thread::get_id(); });
                     throw std::runtime_error("broken");
                   }));
  EXPECT_TRUE(WaitUntil([&] { return !wait.IsRunning(); }));
  Frames();
  EXPECT_EQ(handedBackOn, std::this_thread::get_id());
}

TEST_F(Utilities, APoolRecyclesItsObjectsAndOutlivesThem) {
  const Ref<Object> coin = Object::Create("Coin");
  coin->Add<DisableMe>()->time = 1;
  coin->Get<DisableMe>()->isPool = true;

  const Ref<Object> first = SimplePool::Spawn(coin, {30, 40});
  EXPECT_EQ(first->WorldPosition(), Vec2(30, 40));
  Wait(0.5);
  SimplePool::Despawn(first);
  // A second return must not stack the object twice, or two later spawns would share it.
  SimplePool::Despawn(first);
  EXPECT_EQ(SimplePool::GetStackCount(coin), 1);

  EXPECT_EQ(SimplePool::Spawn(coin), first);
  // Had the timer gone on from the 0.5 seconds already spent, the coin would have vanished by now.
  Wait(0.9);
  EXPECT_TRUE(first->IsActive()) << "a new, full wait";
  // After 1.1 seconds the coin has gone back to the pool by itself.
  Wait(0.2);
  EXPECT_EQ(SimplePool::GetStackCount(coin), 1);

  // Destroyed while it lies in the pool, so the next spawn must pass over it and make a second
  // coin.
  first->Destroy();
  const Ref<Object> stranger = stage->AddChild("Stranger");
  // An object that did not come from a pool is destroyed instead of kept.
  SimplePool::Despawn(stranger);
  Frames();
  EXPECT_FALSE(stranger);
  EXPECT_EQ(SimplePool::Spawn(coin)->name, "Coin (2)");
}

TEST_F(Utilities, APanelComesDownFromUnderANotch) {
  Screen::SetUnsafeMargins({.top = 96});
  const Ref<Object> panel = stage->AddChild("Panel");
  panel->Stretch();
  panel->Add<SafeAreaTop>();
  // The margin is taken off the top only: 1824 + 96 = 1920, and the corner stays at (0, 0).
  EXPECT_EQ(panel->WorldRect(), (Rect{{0, 0}, {1080, 1824}}));
}

struct Shop : Singleton<Shop> {
  // Static, so it counts across every instance, including one that a reloaded scene adds.
  static inline int wakings = 0;
  void OnAwake() override { ++wakings; }
};

TEST_F(Utilities, TheFirstSingletonOutlivesItsSceneAndMessageHandlersDoNot) {
  ApplicationStart::RegisterSceneEvent();
  Scenes::Register("Town", [](Ref<Object> root) { root->AddChild("Shop")->Add<Shop>(); });
  Scenes::Load("Town");
  Frames();
  const Ref<Shop> first = Shop::Instance();
  int heard = 0;
  GameUtils::AddHandler<int>(stage, [&](int value) { heard += value; });
  GameUtils::RaiseMessage(1);

  // The scene makes a second Shop, which must give way to the first without waking.
  Scenes::Load("Town");
  Frames(2);
  GameUtils::RaiseMessage(10);
  // A surviving handler would have brought this to 11.
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(first);
  EXPECT_EQ(Shop::Instance(), first);
  EXPECT_EQ(Shop::wakings, 1);
  // The first Shop no longer hangs under the scene's root, and the second is gone.
  EXPECT_EQ(Scenes::Root()->ChildCount(), 0);
}

}  // namespace
}  // namespace pelmora

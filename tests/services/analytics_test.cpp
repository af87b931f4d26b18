/*
 * Checks which events reach analytics and which reach attribution, from a level's start to the
 * quitting of the game, and what becomes of events logged before the analytics service is ready.
 * Both services' events are read back by destination and name. The last test works on the journal
 * alone, without a game, and fills it well past its cap.
 */
#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "game_support/hosted_game_test.h"
#include "platform/local/event_journal.h"
#include "services/analytics/analytics_controller.h"

namespace pelmora {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Analytics = HostedGameTest;

TEST_F(Analytics, TheFirstLevelIsReportedFromStartToWin) {
  StartOnBoard();
  Solve(*drive);
  ASSERT_TRUE(drive->WaitUntil([&] { return !Events("analytics", "level_complete").empty(); }));
  // Leaves time for a second report of the same win to turn up, which the exact lists below would
  // catch.
  drive->Wait(5);
  const json levelOne{{"level", "1"}};
  // The start of a level goes out under a different name to each service, the win under the same
  // one.
  for (const auto& [to, event] : {std::pair{"analytics", "level_start"},
                                  {"attribution", "start_level"},
                                  {"analytics", "level_complete"},
                                  {"attribution", "level_complete"}}) {
    EXPECT_THAT(Events(to, event), ElementsAre(levelOne)) << event;
  }
  for (const char* event : {"tutorial_start_1", "tutorial_end_1"}) EXPECT_THAT(Events("analytics", event), SizeIs(1));
  // Ends the game; the events it wrote on the way out can still be read afterwards.
  drive.reset();
  EXPECT_EQ(Events("analytics", "user_property").back(), (json{{"level", "2"}})) << "sent again at quitting";
}

// Only the event logged by LogEventFirebase waits for the service. The level start is lost to both
// services, while the editor's choice still reaches attribution, which does not wait.
TEST_F(Analytics, BeforeTheServiceIsReadyOnlyQueuedEventsAreKeptForIt) {
  Launch();
  AnalyticsController::LogStartLevel(4, "Normal");
  AnalyticsController::SelectLevelEditorChoice(1002);
  AnalyticsController::LogEventFirebase("early", {{"count", 2}});
  EXPECT_THAT(Events("analytics", "early"), IsEmpty());
  AnalyticsController::SetFirebaseInitialized(true);
  // The second call must not send the queue again.
  AnalyticsController::SetFirebaseInitialized(true);
  EXPECT_THAT(Events("analytics", "early"), ElementsAre(json{{"count", 2}}));
  EXPECT_THAT(Events("attribution", "start_level"), IsEmpty());
  EXPECT_THAT(Events("analytics", "select_level_editorChoice"), IsEmpty());
  EXPECT_THAT(Events("attribution", "select_level_editorChoice"), ElementsAre(json{{"level", "1002"}}));
}

TEST(EventJournal, KeepsTheNewestEventsWithinItsCap) {
  constexpr size_t kCap = 500;
  const TempDir temp;
  platform::EventJournal journal(temp / "events", kCap);
  // The stray byte matters: nlohmann's dump throws on invalid UTF-8 by default, and an event with
  // such text must still be written. A hundred events far exceed 500 bytes, so the older ones move
  // to "events.1" while the newest stays in "events".
  for (int i = 0; i < 100; ++i) journal.Append("analytics", "tick", {{"n", i}, {"text", "not UTF-8: \xff"}});
  EXPECT_THAT(ReadFile(temp / "events", kCap), testing::HasSubstr(R"("n":99)"));
  EXPECT_THAT(ReadFile(temp / "events.1", kCap), testing::StartsWith(R"({"to":"analytics","event":"tick","params":{)"));
}

}  // namespace
}  // namespace pelmora

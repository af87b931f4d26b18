/*
 * Follows the consent step of the start-up, first with a form that the player answers and later
 * reopens, then through a table of starts at which no form appears. The answer counts as given
 * once its key is in the store, and each table row says what that answer must be and at which
 * second it comes. Rows differ in network, remote config, earlier choice and injected faults.
 */
#include "app/use_profile.h"
#include "game_support/hosted_game_test.h"
#include "platform/local/faults.h"
#include "services/ads/brenlo_ump.h"

namespace pelmora {
namespace {

using platform::Faults;
using ConsentFlow = HostedGameTest;

// Looks for the key and not its value, so a refusal counts as an answer too.
bool HasAnswer() { return Store::HasKey("is_tracked_premission"); }

TEST_F(ConsentFlow, TheFormHoldsTheStartUpAndTheChoiceCanBeChangedLater) {
  LaunchHosted(nlohmann::json::object(), "[ads]\nfill = false\n");
  WaitFor("consentDecline");
  // The form has no time limit: ten seconds without a tap must not produce an answer.
  drive->Wait(10);
  EXPECT_FALSE(HasAnswer());
  drive->Tap("consentDecline");
  StartOnBoard();
  EXPECT_TRUE(UseProfile::IsTrackedPremission()) << "a form that closes without an error counts as consent";
  EXPECT_TRUE(BrenloUMP::IsChooseCMP());

  int errors = 0;
  // Reads which button carries the mark before tapping accept, so each call returns the choice
  // made before it: first the decline from the start-up, then the accept of the previous call.
  const auto markedChoice = [&] {
    BrenloUMP::ShowPrivacyOptionsForm([&] { ++errors; });
    const std::string marked = WaitFor("Chosen")->Parent()->name;
    drive->Tap("consentAccept");
    return marked;
  };
  EXPECT_EQ(markedChoice(), "consentDecline");
  EXPECT_EQ(markedChoice(), "consentAccept");
  Faults::Current().consentFormShow = true;
  BrenloUMP::ShowPrivacyOptionsForm([&] { ++errors; });
  drive->Frames();
  // One in total, so the two forms that did open reported no error.
  EXPECT_EQ(errors, 1);
}

/// A start at which no form is seen.
struct Case {
  // Becomes part of the test's name, where GoogleTest allows no spaces or punctuation.
  const char* name;
  bool consent;
  /// When the answer comes, to the nearest second.
  int seconds;
  Faults faults;
  bool isOffline = false;
  bool hasChosen = false;
  TestHttpServer::Answer remoteConfig{.body = "{}"};
  const char* settings = "";
};

class ConsentAnswer : public HostedGameTest, public testing::WithParamInterface<Case> {};

TEST_P(ConsentAnswer, ComesWithoutAForm) {
  const Case& given = GetParam();
  options.game.isOffline = given.isOffline;
  web.Serve("/config.json", given.remoteConfig);
  Launch(HostedSettings(given.settings));
  Faults::Current() = given.faults;
  // An earlier choice consists of two stored values, written before the first frame is driven so
  // that the start-up finds them.
  if (given.hasChosen) {
    BrenloUMP::SetIsChooseCMP(true);
    Store::SetInt("consent.accepted", 1);
  }
  ASSERT_TRUE(drive->WaitUntil(HasAnswer, 5));
  EXPECT_NEAR(Clock::Time(), given.seconds, 0.9);
  EXPECT_EQ(UseProfile::IsTrackedPremission(), given.consent);
  // Lets a held config answer through at last; arriving after the decision, it must not bring up a
  // form.
  web.Release();
  drive->Wait(1);
  EXPECT_FALSE(IsShown("consentAccept"));
  EXPECT_EQ(BrenloUMP::IsChooseCMP(), given.hasChosen);
}

// No need for a form grants consent, whereas a failure to update, load or show one denies it. A
// config answer that is held back delays the decision to 3 seconds but does not block it.
INSTANTIATE_TEST_SUITE_P(
    Starts, ConsentAnswer,
    testing::Values(Case{"Offline", true, 0, {}, true},
                    Case{.name = "ChosenBefore", .consent = true, .seconds = 0, .hasChosen = true},
                    Case{.name = "NotRequired", .consent = true, .seconds = 1, .settings = kQuietSettings},
                    Case{.name = "SwitchedOff",
                         .consent = true,
                         .seconds = 1,
                         .remoteConfig = {.body = R"({"on_off_cmp_config": "false"})"}},
                    Case{.name = "RemoteConfigTooLate",
                         .consent = true,
                         .seconds = 3,
                         .remoteConfig = {.body = "{}", .holdAfter = 0}},
                    Case{"UpdateFails", false, 1, {.consentUpdate = true}},
                    Case{"FormDoesNotLoad", false, 1, {.consentFormLoad = true}},
                    Case{"FormFails", false, 1, {.consentFormShow = true}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pelmora

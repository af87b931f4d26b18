/*
 * Starts the game at its home scene with a forced-update rule in the remote config and checks
 * which form of the box appears, where its button leads and when it returns. The rule's two
 * version numbers choose the form, its delay spaces out the soft one, and its country list decides
 * whether the check passes at all. Each reload of the home scene gives the check another chance.
 */
#include <gmock/gmock.h>

#include "app/config.h"
#include "app/names.h"
#include "engine/core/scenes.h"
#include "game_support/hosted_game_test.h"
#include "platform/device.h"
#include "services/update/force_update_box.h"
#include "services/update/force_update_controller.h"

namespace pelmora {
namespace {

using nlohmann::json;
using testing::StartsWith;

class ForceUpdate : public HostedGameTest {
 protected:
  // The rule travels as JSON text inside the remote config, hence the dump. A target above the
  // running version gives the hard form; a minimum above it, with the target met, gives the soft
  // one.
  void StartWith(int target, int minimum, const json& countries) {
    const json rule{{"isOn", true},
                    {"target_version_and", target},
                    {"min_version_and", minimum},
                    {"time_delay_show", 3600},
                    {"countrys", countries}};
    LaunchHosted({{"force_update_config", rule.dump()}});
    StartAtHome();
  }

  /// The room between the words and the button under them.
  static float WordsToButton() {
    return Driver::Find("txtContent")->WorldRect().min.y - Driver::Find("btnUpdate")->WorldRect().max.y;
  }

  // The second of waiting gives the box time to appear after the scene has loaded.
  bool IsShownAtNextVisit() {
    Scenes::Load(SceneName::HOME_SCENE);
    drive->Wait(1);
    return IsShown("ForceUpdateBox");
  }
};

TEST_F(ForceUpdate, TheHardFormLeadsOnlyToTheStore) {
  StartWith(Config::versionCode + 1, 0, {"ALL"});
  EXPECT_EQ(TextOf("txtContent"), "You need to update the lastest version to play.");
  EXPECT_FALSE(IsShown("btnNoThanks"));
  drive->Tap("btnUpdate");
  EXPECT_THAT(platform::Device::OpenedUrls(), testing::ElementsAre(Config::OPEN_LINK_RATE));
  // Going to the store does not close the box, so the player cannot get past it that way.
  EXPECT_TRUE(IsShown("ForceUpdateBox"));

  // Measured before the same box is shown again with the other argument, as the room must be equal
  // in both layouts.
  const float alone = WordsToButton();
  ForceUpdateBox::Setup()->Show(true);
  drive->Frames(2);
  EXPECT_EQ(alone, WordsToButton()) << "the lone button leaves an empty band above it";
}

TEST_F(ForceUpdate, TheSoftFormComesBackOnlyAfterItsDelay) {
  StartWith(Config::versionCode, Config::versionCode + 1, {"DE", "US"});
  EXPECT_THAT(TextOf("txtContent"), StartsWith("New version is available on the store."));
  drive->Tap("btnNoThanks");
  EXPECT_FALSE(IsShown("ForceUpdateBox"));
  // Together with the second spent at the next visit this stays below the delay of 3600; the
  // further 100 take it past.
  Clock::SkipDate(3500);
  EXPECT_FALSE(IsShownAtNextVisit());
  Clock::SkipDate(100);
  EXPECT_TRUE(IsShownAtNextVisit());
}

TEST_F(ForceUpdate, TheCheckWaitsForACountryOnTheList) {
  // A number is not a usable country, so the check must not even reach a verdict, whether match or
  // mismatch.
  web.Serve("/country.json", {.body = R"({"country": 7})"});
  StartWith(Config::versionCode + 1, 0, {"DE"});
  EXPECT_FALSE(log.Has("isMatchContry"));
  web.Serve("/country.json", {.body = R"({"country": "FR"})"});
  EXPECT_FALSE(IsShownAtNextVisit());
  EXPECT_TRUE(log.Has("isMatchContryFalse"));
  // Set directly, so the last visit depends on the list alone and not on another web answer.
  ForceUpdateController::country = "DE";
  EXPECT_TRUE(IsShownAtNextVisit());
}

}  // namespace
}  // namespace pelmora

/*
 * Launches the game with hosted remote config and drives it through its interstitials, rewarded
 * videos, banners and app-open ads, checking what shows, which follow-up actions run and which
 * events are reported. The actions handed to the ads controller append a word to one shared list,
 * and each check takes that list and leaves it empty, so it sees only what ran since the check
 * before. Start has to come first in a test, because it launches the game and fetches the
 * controller that the request helpers call.
 */
#include <gmock/gmock.h>

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/audio/audio.h"
#include "engine/core/screen.h"
#include "game_support/hosted_game_test.h"
#include "jigsaw/board/game_play_controller.h"
#include "platform/local/faults.h"
#include "platform/mediation.h"
#include "scenes/kit/kit.h"
#include "services/ads/admob_ads.h"

namespace pelmora {
namespace {

using nlohmann::json;
using platform::Faults;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Ads : public HostedGameTest {
 protected:
  /// Plays until level 1's board shows, by when every ad has loaded.
  void Start(const json& remoteConfig = json::object(), const char* settings = kAdSettings, Faults faults = {}) {
    LaunchHosted(remoteConfig, settings);
    // Set between the launch and the walk to the board, so that the faults are in force while the
    // ads load on the way.
    Faults::Current() = faults;
    StartOnBoard();
    ads = GameController::Instance()->admobAds;
  }

  // The action keeps the pointer, not a copy of the text, so pass a string literal.
  Action Note(const char* what) {
    return [this, what] { calls.push_back(what); };
  }
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  // The two words tell the outcomes apart: a click that brings no ad notes only "closed", while an
  // ad that was shown and closed notes "closed" and then "shown".
  void Click(bool isImmediate = false) {
    ads->ShowInterstitialClick(isImmediate, "replay", Note("closed"), Note("shown"));
  }
  void AskForVideo() {
    ads->ShowVideoReward(Note("reward"), Note("no video"), Note("ignored"), ActionWatchVideo::Hint);
  }
  static bool IsAdShown() { return IsShown("FullScreenAd"); }

  // An interstitial offers its close button about a second after it appears, so it needs a total
  // of just over 1 here; a video can be closed at once but pays only after 5.
  void CloseAfter(double seconds) {
    drive->Wait(seconds);
    drive->Tap("adClose");
    drive->Frames(2);
  }

  // Only the date moves while the game is out of focus; no frame is driven until the focus is
  // back.
  void ComeBackAfter(double seconds) {
    drive->SetFocus(false);
    Clock::SkipDate(seconds);
    drive->SetFocus(true);
    drive->Frames(2);
  }

  // Finds both "Banner" and "CollapsibleBanner", since the names are matched by their ending, and
  // checks on the way that each stays within the lowest 160 units of the screen.
  static std::vector<std::string> Banners() {
    std::vector<std::string> names;
    for (const Ref<Object>& object : Scenes::Survivors()->Children()) {
      if (!object->IsActive() || !object->name.ends_with("Banner")) continue;
      names.push_back(object->name);
      EXPECT_LE(object->WorldRect().max.y, 160);
    }
    return names;
  }

  /// How many impressions that network and format have reported.
  int Impressions(const char* source, const char* format) const {
    // A banner that reloads reports again, so this counts ads and not banner objects.
    return static_cast<int>(std::ranges::count_if(Events("analytics", "ad_impression"), [&](const json& params) {
      return params["ad_source"] == source && params["ad_format"] == format;
    }));
  }

  Ref<AdmobAds> ads;
  std::vector<std::string> calls;
};

// With the gate at 2, a player who has unlocked level 2 sees no ad and one at level 3 does. The
// delay of 10 runs from the close: 9.5 seconds after it a click is still refused, although the ad
// appeared more than 10 seconds ago, and one second later a click succeeds.
TEST_F(Ads, AClickInterstitialNeedsTheLevelGateAndItsDelay) {
  Start({{"level_start_show_initstiall", "2"}, {"delay_show_inter_button_click", "10"}});
  UseProfile::SetLevelUnlock(2);
  Click();
  // The follow-up runs even without an ad, or the click would lead nowhere.
  EXPECT_THAT(TakeCalls(), ElementsAre("closed"));

  UseProfile::SetLevelUnlock(3);
  Click();
  drive->Wait(0.9);
  EXPECT_TRUE(IsAdShown() && Audio::IsMuted());
  EXPECT_FALSE(IsShown("adClose"));
  EXPECT_THAT(TakeCalls(), IsEmpty());
  CloseAfter(0.2);
  EXPECT_THAT(TakeCalls(), ElementsAre("closed", "shown"));
  EXPECT_FALSE(Audio::IsMuted());
  EXPECT_EQ(UseProfile::NumberOfAdsInDay(), 1);
  // Analytics gets the level as a number, attribution gets it as text.
  EXPECT_THAT(Events("analytics", "ad_inter_show"),
              ElementsAre(json{{"actionWatch", "replay"}, {"has_internet", "True"}, {"level", 3}}));
  EXPECT_THAT(Events("attribution", "af_inters_displayed"),
              ElementsAre(json{{"actionWatch", "replay"}, {"has_internet", "True"}, {"level", "3"}}));
  EXPECT_THAT(Events("attribution", "ad_revenue"), SizeIs(Events("social", "purchase").size()));
  EXPECT_EQ(Impressions("house", "interstitial"), 1);

  drive->Wait(9.5);
  Click();
  EXPECT_FALSE(IsAdShown());
  drive->Wait(1);
  Click();
  EXPECT_TRUE(IsAdShown());
}

TEST_F(Ads, EveryInGameInterstitialFollowsEnoughPiecesAndAFullBreak) {
  Start({{"delay_show_initi_ads", "1"}, {"count_pices_done_show_inter", "2"}, {"level_start_show_initstiall", "0"}});
  for (int round = 0; round < 2; ++round) {
    Solve(*drive, 1);
    // Longer than the configured delay of 1, so what still holds the ad back is the piece count:
    // one piece against the 2 required.
    drive->Wait(2);
    ASSERT_FALSE(IsAdShown()) << round;
    GamePlayController::Instance()->countPicesShowInter = 2;
    ads->ShowInterstitial(false, "in_game", {}, {}, "", true);
    // The break lasts about half a second: its box is still up at 0.45 and has given way to the ad
    // by 0.55.
    drive->Wait(0.45);
    EXPECT_TRUE(IsShown("AdBreakBox") && !IsAdShown()) << round;
    drive->Wait(0.1);
    EXPECT_TRUE(!IsShown("AdBreakBox") && IsAdShown()) << round;
    CloseAfter(1);
    // The count starts again from zero with each ad, which is why the second round has to earn its
    // own.
    EXPECT_EQ(GamePlayController::Instance()->countPicesShowInter, 0);
  }
  EXPECT_THAT(Events("analytics", "ad_inter_call_show"), SizeIs(2));
}

TEST_F(Ads, TheTrayAsksForAnInterstitialAfterTheDelayOfThePlayersLevel) {
  Start({{"delay_show_initi_ads", "10"}, {"count_pices_done_show_inter", "1"}});
  // The configured 10 seconds are over when the first piece settles at about 11, yet no ad is
  // asked for, because a longer delay applies at level 31. It has passed by the second piece, at
  // about 21.
  UseProfile::SetLevelUnlock(31);
  drive->Wait(11);
  Solve(*drive, 1);
  drive->Wait(10);
  EXPECT_THAT(Events("analytics", "ad_inter_call_show"), IsEmpty());
  Solve(*drive, 1);
  EXPECT_TRUE(drive->WaitUntil(IsAdShown, 3));
}

TEST_F(Ads, AVideoPaysOnceAndOnlyWhenWatchedToItsEnd) {
  Start();
  AskForVideo();
  drive->Wait(0.1);
  EXPECT_EQ(TextOf("adCountdown"), "5");
  // Closes at about 4.6 seconds, just short of the 5 that the countdown began with.
  CloseAfter(4.5);
  EXPECT_THAT(TakeCalls(), IsEmpty());

  AskForVideo();
  CloseAfter(5);
  EXPECT_THAT(TakeCalls(), ElementsAre("reward"));
  EXPECT_LT(ads->countdownAdsclick, 1);
  EXPECT_THAT(Events("analytics", "ads_reward_call_show"), SizeIs(2));
  // Both videos were asked for, but only the one watched to its end is reported as shown.
  EXPECT_THAT(Events("analytics", "ads_reward_show"), ElementsAre(json{{"placement", "Hint"}, {"level", 1}}));

  // The request is over, so an interstitial that closes now must not pass for its stand-in.
  platform::Mediation::Instance().ShowInterstitial();
  CloseAfter(1.1);
  EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(Ads, AVideosRewardStatusKeepsUnderItsWordsOnATallScreen) {
  Start();
  AskForVideo();
  drive->Wait(0.1);
  // The frame after the resize lets the layout follow before the rectangles are read.
  const auto gap = [&](Vec2 screen) {
    Screen::Resize(screen);
    drive->Frames(1);
    return Driver::Find("Text")->WorldRect().min.y - Driver::Find("adWaiting")->WorldRect().max.y;
  };
  const float usual = gap({1080, 1920});
  EXPECT_GT(usual, 0);
  EXPECT_NEAR(gap({1080, 2400}), usual, 1) << "it is left at the screen's foot";
  CloseAfter(0.2);
}

TEST_F(Ads, APieceThatSettlesUnderAnOpenAdDoesNotTakeItsPlace) {
  // Zero delays and counts leave an open ad as the only thing that can turn the tray's request
  // down.
  Start({{"delay_show_initi_ads", "0"}, {"count_pices_done_show_inter", "0"}, {"level_start_show_initstiall", "0"}});
  const auto trayAsks = [&] {
    drive->Wait(1.2);
    ads->ShowInterstitial(false, "in_game", {}, {}, "", true);
  };
  AskForVideo();
  trayAsks();
  CloseAfter(5);
  EXPECT_THAT(TakeCalls(), ElementsAre("reward"));

  Click(true);
  trayAsks();
  CloseAfter(1);
  EXPECT_THAT(TakeCalls(), ElementsAre("closed", "shown"));

  AskForVideo();
  CloseAfter(0.1);
  trayAsks();
  EXPECT_TRUE(drive->WaitUntil(IsAdShown, 1)) << "a video that was closed early is over too";
  trayAsks();
  CloseAfter(1);
  // The click's ad and the tray's one accepted request; videos and refused requests do not count.
  EXPECT_EQ(UseProfile::NumberOfAdsInDay(), 2);
}

// The rewarded video fails to load, so an interstitial shows in its place and closing that pays
// the reward.
TEST_F(Ads, AnInterstitialStandsInForAMissingVideo) {
  Start(json::object(), kAdSettings, {.rewardedLoad = true});
  AskForVideo();
  CloseAfter(1.1);
  EXPECT_THAT(TakeCalls(), ElementsAre("reward"));
}

TEST_F(Ads, AnActionWhoseSceneHasEndedDoesNotRun) {
  Start();
  AskForVideo();
  Scenes::Load(SceneName::GAME_PLAY);
  // Long enough for the video to pay, so only the change of scene can have withheld the reward.
  CloseAfter(5.1);
  EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(Ads, TheFollowUpRunsWhenAnAdFailsToShowOrTheNetworkIsGone) {
  Start(json::object(), kAdSettings, {.adShow = true});
  // The first round has ads that load but fail to show, the second has no network; the player must
  // get the same follow-ups in both.
  for (const bool isOnline : {true, false}) {
    drive->SetNetwork(isOnline);
    Click(true);
    drive->Frames(2);
    AskForVideo();
    drive->Frames(2);
    EXPECT_THAT(TakeCalls(), ElementsAre("closed", "no video"));
  }
  EXPECT_EQ(UseProfile::NumberOfAdsInDay(), 0);
  EXPECT_THAT(Events("analytics", "ads_reward_call_show"), SizeIs(1)) << "nothing is reported offline";
}

TEST_F(Ads, WithNoFillNothingShowsAndTheGameGoesOn) {
  // This switch would greet a new user with an app-open ad at the start, so its absence here comes
  // from there being no ad to show.
  Start({{"app_open_ads_enable", "true"}}, kQuietSettings);
  Click(true);
  AskForVideo();
  ads->ShowBannerCollap();
  EXPECT_THAT(TakeCalls(), ElementsAre("closed", "no video"));
  EXPECT_EQ(Solve(*drive), 6);
  EXPECT_THAT(Events("analytics", "ad_impression"), IsEmpty());
}

TEST_F(Ads, AdsArriveWhenTheNetworkDoes) {
  options.game.isOffline = true;
  Start();
  EXPECT_THAT(Banners(), IsEmpty());
  drive->SetNetwork(true);
  // Covers the fifteen seconds after which a failed banner is tried again.
  drive->Wait(17);
  EXPECT_THAT(Banners(), ElementsAre("Banner"));
  Click(true);
  EXPECT_TRUE(IsAdShown());
}

TEST_F(Ads, TheCollapsibleBannerTakesTheAdaptiveOnesPlaceForHalfAMinute) {
  Start({{"cooldown_admob_refresh", "10"}});
  EXPECT_THAT(Banners(), ElementsAre("Banner"));
  drive->Wait(11);
  EXPECT_EQ(Impressions("admob", "banner"), 2);

  ads->ShowBannerCollap();
  drive->Wait(29);
  EXPECT_THAT(Banners(), ElementsAre("CollapsibleBanner"));
  drive->Wait(3);
  EXPECT_THAT(Banners(), ElementsAre("Banner"));
  // Two 10-second refreshes would have fallen within the time the collapsible banner was up.
  EXPECT_EQ(Impressions("admob", "banner"), 2) << "no reload under the collapsible one";
  EXPECT_EQ(Impressions("admob", "collapsible"), 1);
  EXPECT_EQ(Impressions("house", "banner"), 0);
}

TEST_F(Ads, WithoutItsLeastTimeTheAdaptiveBannerReloadsUnderTheCollapsibleOne) {
  Start({{"cooldown_admob_refresh", "10"}, {"minimum_time_show_collapse", "0"}});
  ads->ShowBannerCollap();
  drive->Wait(32);
  EXPECT_GT(Impressions("admob", "banner"), 1) << "the one that comes back is a new ad";
}

TEST_F(Ads, RemoteConfigSwitchesToTheMediationBanner) {
  Start({{"enable_admob_banner", "false"}, {"enable_admob_banner_collap", "off"}});
  ads->ShowBannerCollap();
  EXPECT_THAT(Banners(), ElementsAre("Banner"));
  // Both networks' banners carry the name "Banner", so only the source of the impression tells
  // which one is up.
  EXPECT_EQ(Impressions("house", "banner"), 1);
  EXPECT_EQ(Impressions("admob", "banner"), 0);
}

TEST_F(Ads, AFailedBannerIsTriedAgainAfterFifteenSeconds) {
  Start(json::object(), kAdSettings, {.bannerLoad = true});
  // Loading would succeed from here on, so the banner that is still missing after 10 seconds is
  // waiting for its retry.
  Faults::Current() = {};
  drive->Wait(10);
  EXPECT_THAT(Banners(), IsEmpty());
  drive->Wait(6);
  EXPECT_THAT(Banners(), ElementsAre("Banner"));
}

TEST_F(Ads, AnAppOpenAdSparesANewUserOnceAndThenGreetsEachLateReturn) {
  Start();
  EXPECT_FALSE(IsAdShown() || UseProfile::NewUser());
  ComeBackAfter(10);
  EXPECT_FALSE(IsAdShown());
  ComeBackAfter(30);
  CloseAfter(1.1);
  EXPECT_EQ(Impressions("admob", "app_open"), 1);

  // Gives the next app-open ad time to load, so that the long absence meets one that has aged.
  drive->Wait(2);
  ComeBackAfter(4 * 3600);
  EXPECT_FALSE(IsAdShown()) << "the loaded one has gone stale";
  drive->Wait(2);
  ComeBackAfter(31);
  EXPECT_TRUE(IsAdShown());
}

TEST_F(Ads, RemoteConfigShowsANewUserTheAppOpenAdWhichTakesThePointer) {
  Start({{"app_open_ads_enable", "true"}});
  EXPECT_TRUE(IsAdShown());
  // Sits in the scene beneath the ad: a tap on it must be swallowed while the ad is open and
  // arrive once it is closed.
  const Ref<Button> probe = kit::Button(Scenes::Root(), "probe", {});
  probe->onClick.Connect(probe, Note("tapped"));
  drive->Tap("probe");
  EXPECT_THAT(TakeCalls(), IsEmpty());
  CloseAfter(0);
  drive->Tap("probe");
  EXPECT_THAT(TakeCalls(), ElementsAre("tapped"));
}

}  // namespace
}  // namespace pelmora

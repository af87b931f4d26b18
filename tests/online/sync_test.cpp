/*
 * Checks how a login reconciles the progress on the device with the record kept for its account.
 * The tests launch the game against a backend, set up one side or both, log in and compare the
 * two: either the cloud record is taken into the local profile or the local one is pushed. An
 * Account opens the same entry from outside the game, to plant a record or to read the result.
 * Logins finish through callbacks, so a test that calls Login itself lets it settle before it
 * looks.
 */
#include <gmock/gmock.h>

#include "engine/core/scenes.h"
#include "online_test.h"
#include "platform/social_login.h"
#include "support/test_http_server.h"

namespace pelmora {
namespace {

using nlohmann::json;

/// A player far ahead of a fresh install.
json CloudRecord(const json& changes = json::object()) {
  json record = json::parse(R"({"ServerOverride": 0, "dataVersion": 9, "campaignUnlockLevel": 9, "hintCount": 41,
      "coin": 7, "iqPoint": 80, "iqVersion": 0, "levelUnlockData": {"completedLevel": [1, 2, 8]}})");
  // Replaces whole top-level members without merging inside them: a changed levelUnlockData drops
  // the list 1, 2, 8, and a null is stored rather than removing the member.
  record.update(changes);
  return record;
}

class SyncTest : public OnlineTest {
 protected:
  /// Logs in again with these two copies.
  void SyncWith(const std::string& cloudText, std::int64_t localVersion) {
    Account(kDeviceId).SetCloudText(cloudText);
    UseProfile::SetDataVersion(localVersion);
    Sync().playerData.IsSyncData = false;
    Sync().Login(nullptr, nullptr);
    Settle();
  }
};

TEST_F(SyncTest, ANewDeviceGetsAnAccountWithANameAnAvatarAndItsRecord) {
  LaunchDevice();
  StartOnBoard();
  // Opened only after the game has logged in: opening an account creates it when there is none,
  // and here the game must be the one to do that.
  const Account account(kDeviceId);
  EXPECT_EQ(account.session["playerId"], UseProfile::PlayFabId());
  EXPECT_EQ(UseProfile::DisplayName(), "Player#2E4C9");
  EXPECT_EQ(account.session["profile"]["displayName"], "Player#2E4C9");
  EXPECT_EQ(account.session["profile"]["avatarUrl"], UseProfile::AvatarUrl());
  EXPECT_THAT(UseProfile::AvatarUrl(), testing::MatchesRegex(".*/Live/ShareResource/Avatar/[3-9]\\.png"));
  EXPECT_TRUE(Http::Fetch({.url = UseProfile::AvatarUrl()}).IsSuccess());
  EXPECT_EQ(UseProfile::IqLeaderboardVersion(), -2);
  EXPECT_EQ(json::parse(account.CloudText())["campaignUnlockLevel"], 1);
  EXPECT_FALSE(log.Has(kDeviceId));
}

TEST_F(SyncTest, ANewAccountPostsThePointsOfTheLevelsWonBeforeTheSaveRecordWasKept) {
  LaunchDevice();
  // Starting at level 4 implies that levels 1 to 3 are won. The points and the list below must
  // both be derived from that.
  StartAtHome(4);
  // Three free boards, won by their marks alone.
  EXPECT_EQ(UseProfile::IqPoint(), 30);
  EXPECT_EQ(json::parse(Account(kDeviceId).CloudText())["levelUnlockData"]["completedLevel"], json({1, 2, 3}));
}

TEST_F(SyncTest, AnAccountWithoutARecordKeepsItsNameAndIsSentOne) {
  LaunchDevice();
  UseProfile::SetLinkedId("linked");
  const Account account("linked");
  account.Call("set-name", {{"displayName", "Ann"}});
  StartAtHome(4);
  EXPECT_EQ(UseProfile::DisplayName(), "Ann");
  EXPECT_NE(UseProfile::AvatarUrl(), "");
  EXPECT_TRUE(Sync().IsSyncData());
  EXPECT_EQ(json::parse(account.CloudText())["campaignUnlockLevel"], 4);
}

// The parameter tells whether the late login itself creates the account. When it is false, the
// account exists already but holds no record.
class LateLoginTest : public SyncTest, public testing::WithParamInterface<bool> {};

TEST_P(LateLoginTest, BacksUpTheProgressOfItsOwnMoment) {
  const bool isNewAccount = GetParam();
  LaunchDevice();
  // Braces, because with parentheses this would declare an Account variable named kDeviceId. The
  // temporary goes at once, but the account stays on the backend.
  if (!isNewAccount) Account{kDeviceId};
  drive->SetNetwork(false);
  StartAtHome(3);
  // Played offline after the launch.
  UseProfile::SetLevelUnlock(5);
  UseProfile::SetHint(6);
  // Level 3 stays unwon although 5 is unlocked. The list 1, 2, 4 therefore joins two sources: the
  // start at level 3 gives 1 and 2, this call gives 4.
  GameController::Instance()->saveController->SetLevelComplete(4, true);
  drive->SetNetwork(true);
  Sync().Login(nullptr, nullptr);
  Settle();

  const json cloud = json::parse(Account(kDeviceId).CloudText());
  EXPECT_EQ(cloud["campaignUnlockLevel"], 5);
  EXPECT_EQ(cloud["hintCount"], 6);
  EXPECT_EQ(cloud["dataVersion"], UseProfile::DataVersion());
  EXPECT_EQ(cloud["levelUnlockData"]["completedLevel"], json({1, 2, 4})) << "the two won before, by their marks";
  EXPECT_EQ(cloud["iqPoint"], UseProfile::IqPoint());
  EXPECT_EQ(cloud["iqVersion"], UseProfile::IqLeaderboardVersion());
  EXPECT_EQ(Sync().IsSyncData(), !isNewAccount) << "a new account's push has no callback";
}

INSTANTIATE_TEST_SUITE_P(NewOrWithoutRecord, LateLoginTest, testing::Bool());

TEST_F(SyncTest, TheHigherMarkOrElseTheHigherVersionWins) {
  LaunchDevice();
  StartAtHome();
  constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max(), kBottom = -kTop - 1;
  // A take raises the cloud's version by three: 9 against 5 ends at 12. On a tie, as with 7 and 7,
  // the local copy wins and is pushed. The order of the cases matters: the fourth is taken for its
  // mark 1 although 900 beats 2, and the game then knows that mark, so the fifth, with the same
  // mark, is decided by the versions and stays at 900.
  const struct {
    std::int64_t local, cloud;
    int mark;
    bool isTaken;
    std::int64_t after;
  } cases[] = {{7, 7, 0, false, 7},
               {8, 7, 0, false, 8},
               {5, 9, 0, true, 12},
               {900, 2, 1, true, 5},
               {900, 2, 1, false, 900},
               {5, std::int64_t{1} << 40, 0, true, (std::int64_t{1} << 40) + 3},
               // The three raises of a take stop at the top, and the counter stays a record that the game reads.
               {0, kTop - 3, 0, true, kTop},
               {0, kTop, 0, true, kTop},
               {kTop, kTop, 0, false, kTop},
               // Below zero, the cloud copy is older than any that the game writes, and the push mends it.
               {0, -1, 0, false, 0},
               {-4, kBottom, 0, false, -4},
               {kBottom, -9, 0, true, -6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("local {}, cloud {}, mark {}", c.local, c.cloud, c.mark));
    // Changed since the launch, as they are before a late login.
    UseProfile::SetHint(5);
    GameController::Instance()->saveController->SetCurrentData({.CompletedLevel = {1}});
    // The reference turns empty when its object is destroyed, which is how the reload of the scene
    // shows below.
    const Ref<Object> home = Scenes::Root();
    SyncWith(CloudRecord({{"dataVersion", c.cloud}, {"ServerOverride", c.mark}}).dump(), c.local);
    drive->Wait(2);

    EXPECT_TRUE(Sync().IsSyncData());
    EXPECT_EQ(UseProfile::Hint(), c.isTaken ? 41 : 5);
    const json cloud = json::parse(Account(kDeviceId).CloudText());
    EXPECT_EQ(cloud["hintCount"], c.isTaken ? 41 : 5);
    // A take leaves the cloud's version alone: it keeps 9 while the device goes on to 12, so the
    // device is ahead at its next login.
    EXPECT_EQ(cloud["dataVersion"], c.isTaken ? c.cloud : c.local);
    EXPECT_EQ(UseProfile::DataVersion(), c.after);
    EXPECT_EQ(GameController::Instance()->saveController->IsLevelComplete(8), c.isTaken);
    EXPECT_EQ(!home, c.isTaken) << "the home screen is loaded anew";
  }
}

TEST_F(SyncTest, ACounterAtItsTopKeepsSyncing) {
  LaunchDevice();
  StartAtHome();
  // Three below the top, so that the three raises of the take end exactly on it and later changes
  // cannot raise the version.
  SyncWith(CloudRecord({{"dataVersion", std::numeric_limits<std::int64_t>::max() - 3}}).dump(), 0);
  drive->Wait(2);
  ASSERT_EQ(UseProfile::Hint(), 41);
  // Played on, then the next launches.
  UseProfile::SetHint(3);
  // The first login sets the top against the top less three, the second finds a tie. The device
  // must win both, or its newer hints would be lost.
  for (int launch = 0; launch < 2; ++launch) {
    Sync().playerData.IsSyncData = false;
    Sync().Login(nullptr, nullptr);
    Settle();
    EXPECT_TRUE(Sync().IsSyncData()) << launch;
    EXPECT_EQ(UseProfile::Hint(), 3) << launch;
    const json cloud = json::parse(Account(kDeviceId).CloudText());
    EXPECT_EQ(cloud["hintCount"], 3) << launch;
    EXPECT_EQ(cloud["dataVersion"], std::numeric_limits<std::int64_t>::max()) << launch;
  }
  // A new device with the same id restores it.
  SyncWith(Account(kDeviceId).CloudText(), 0);
  EXPECT_TRUE(Sync().IsSyncData());
  EXPECT_EQ(UseProfile::Hint(), 3);
}

TEST_F(SyncTest, WhatThePushSendsTheGameTakesBack) {
  LaunchDevice();
  StartAtHome();
  constexpr int kLeast = std::numeric_limits<int>::min(), kMost = std::numeric_limits<int>::max();
  // A push clamps what the store holds: a hint count of 2147483647 goes out as 1000000000, and
  // taking that record writes 1000000000 back. If the game refused its own output, the account
  // could not be restored.
  const struct {
    const char* key;
    int stored;
    const char* member;
    int sent;
  } cases[] = {{"item_hint", kMost, "hintCount", 1'000'000'000},
               {"item_hint", kLeast, "hintCount", 0},
               {"ITEM_COIN", kMost, "coin", 1'000'000'000},
               {"ITEM_COIN", kLeast, "coin", 0},
               {"iq_point", kMost, "iqPoint", 1'000'000'000},
               {"iq_point", kLeast, "iqPoint", 0},
               {"iq_leaderboard_version", kLeast, "iqVersion", -2},
               {"iq_leaderboard_version", kMost, "iqVersion", kMost},
               {"CURRENT_LEVEL_PLAY_1", kMost, "campaignUnlockLevel", 1'000'000},
               {"CURRENT_LEVEL_PLAY_1", kLeast, "campaignUnlockLevel", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.key, c.stored));
    Store::SetInt(c.key, c.stored);
    // The highest version makes the device win, at worst by a tie. Below, -1 makes it lose to the
    // version just pushed.
    SyncWith(Account(kDeviceId).CloudText(), std::numeric_limits<std::int64_t>::max());
    const std::string sent = Account(kDeviceId).CloudText();
    EXPECT_EQ(json::parse(sent)[c.member], c.sent);
    // A new device with the same id takes it.
    SyncWith(sent, -1);
    EXPECT_TRUE(Sync().IsSyncData());
    EXPECT_EQ(Store::GetInt(c.key), c.sent);
  }
}

TEST_F(SyncTest, ABoardIsLeftOnlyWhenTheCloudCopyIsPastIt) {
  LaunchDevice();
  StartOnBoard();
  // Version 9 against 0 makes this a take, as the hints show, but its level 1 is not past the
  // board being played, so the scene stays. A null in place of the won levels is accepted.
  SyncWith(CloudRecord({{"campaignUnlockLevel", 1}, {"levelUnlockData", nullptr}}).dump(), 0);
  drive->Wait(2);
  EXPECT_EQ(UseProfile::Hint(), 41);
  EXPECT_EQ(Scenes::CurrentName(), "GamePlay");
  SyncWith(CloudRecord().dump(), 0);
  WaitForScene("HomeScene");
}

TEST_F(SyncTest, ATextThatIsNoRecordChangesNeitherSide) {
  LaunchDevice();
  StartAtHome();
  const std::string local = Sync().playerData.ToJson();
  std::vector<std::string> texts{"null", "[]", "{", R"({"ServerOverride": 5})"};
  // Each change spoils one member of an otherwise good record. 4294967296 cut to 32 bits would be
  // 0, a believable score, so the range must be checked before narrowing. JSON itself sets no
  // range, so even the two huge versions parse.
  for (const char* change :
       {R"({"coin": "7"})", R"({"hintCount": 1.5})", R"({"iqPoint": 4294967296})", R"({"levelUnlockData": []})",
        R"({"levelUnlockData": {"completedLevel": ["x"]}})",
        // Numbers that the game cannot hold, or whose sums it could not.
        R"({"campaignUnlockLevel": 2147483647})", R"({"campaignUnlockLevel": 715827883})",
        R"({"campaignUnlockLevel": -2147483648})", R"({"campaignUnlockLevel": 0})", R"({"hintCount": 2147483647})",
        R"({"hintCount": -1})", R"({"coin": -1})", R"({"iqPoint": -1})", R"({"iqVersion": -3})",
        R"({"dataVersion": 9223372036854775808})", R"({"dataVersion": -9223372036854775809})"}) {
    texts.push_back(CloudRecord(json::parse(change)).dump());
  }
  for (const std::string& text : texts) {
    SyncWith(text, json::parse(local)["dataVersion"]);
    EXPECT_FALSE(Sync().IsSyncData()) << text;
    EXPECT_EQ(UseProfile::LevelUnlock(), 2) << text;
    EXPECT_FALSE(GameController::Instance()->saveController->IsLevelComplete(8)) << text;
    // The text must not be overwritten by a push either, since the account would lose what it
    // held.
    EXPECT_EQ(Account(kDeviceId).CloudText(), text);
  }
}

TEST_F(SyncTest, CallersJoinOneLoginAndAllLearnItsEnd) {
  TestHttpServer backend;
  backend.Serve("/backend/login", {.body = R"({"playerId": 7})"});
  LaunchDevice("backend = '" + backend.Url() + "'");
  StartAtHome();
  std::string calls;
  const auto logInThrice = [&] {
    // The caller is copied because the callbacks may run in Settle, when the loop variable is
    // gone. The order of the digits shows that callers are told in the order they asked.
    for (const char* caller : {"1", "2", "3"}) Sync().Login([&, caller] { calls += caller; }, [&] { calls += "x"; });
    Settle();
  };
  logInThrice();
  EXPECT_EQ(UseProfile::PlayFabId(), "");

  backend.Serve("/backend/login", {.body = R"({"playerId": "P", "ticket": "T", "newlyCreated": false})"});
  UseProfile::SetCountryCode(3);
  logInThrice();
  EXPECT_EQ(calls, "xxx123");
  EXPECT_EQ(backend.Count("/backend/login"), 3) << "the launch's, and one for each three";
  EXPECT_EQ(UseProfile::CountryCode(), 235) << "a login without a profile";
  EXPECT_EQ(UseProfile::DisplayName(), "Player#2E4C9");

  backend.Serve("/backend/set-name", {.status = 401});
  Sync().SaveName("Ann", nullptr, nullptr);
  Settle();
  EXPECT_FALSE(Sync().backend.IsLoggedIn()) << "so that the next caller logs in again";
}

TEST_F(SyncTest, LinkingLeavesAnotherPlayersSocialAccountAlone) {
  LaunchDevice();
  StartAtHome();
  const Account other("other");
  other.Call("link-social", {{"accessToken", "theirs"}});
  other.SetCloudText(CloudRecord().dump());
  // Hands the game this social token to link, then asks the backend whose account the token opens.
  const auto link = [&](const char* token) {
    platform::SocialLogin::SetAccount(token);
    Sync().LinkingFacebook();
    Settle();
    return other.Call("login-social", {{"accessToken", token}})["playerId"];
  };
  EXPECT_EQ(link("theirs"), other.session["playerId"]);
  EXPECT_EQ(UseProfile::LevelUnlock(), 2);
  EXPECT_EQ(link("mine"), Account(kDeviceId).session["playerId"]);
}

}  // namespace
}  // namespace pelmora

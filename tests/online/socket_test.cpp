/*
 * Runs the game's socket client against a test server and checks logins, requests, pushes, lost
 * connections and refusals. The server echoes what it received, and picks its behaviour from what
 * it is sent: the data version decides how a login ends, and names such as "taken" or "silent" how
 * a request does. Watch turns an Observable into an Outcome that can be looked at later, and Await
 * runs the game until that Outcome has a value or a failure. Most tests set the data version
 * before Init, since the login carries it.
 */
#include <gmock/gmock.h>

#include "app/config.h"
#include "app/game_controller.h"
#include "app/message_broker.h"
#include "app/names.h"
#include "engine/io/localization.h"
#include "engine/io/store.h"
#include "game_support/game_test.h"
#include "online/socket/g_services.h"
#include "platform/app.h"
#include "services/remoteconfig/empty.h"
#include "services/remoteconfig/g_remote_config.h"
#include "support/socket_server.h"

namespace pelmora {
namespace {

using nlohmann::json;

/// The test server refuses a login with the code that it is sent as the data version, or does one of these.
constexpr int kNeverAnswered = 998, kBadProfile = 999;

template <class T>
struct Outcome {
  // Both are empty while there is no answer, which is how the tests see that something is still
  // pending.
  std::optional<T> value;
  std::optional<GException> failure;
};

SetNameRequest Named(const char* name) {
  SetNameRequest request;
  request.DisplayName = name;
  return request;
}

class SocketTest : public GameTest {
 protected:
  // `server` is a member and so is set up before this body runs, which is why its address can go
  // into the settings of the launch.
  SocketTest() { Launch(fmt::format("{}[socket]\npublish = '{}'\n", kQuietSettings, server.Url())); }

  static GSocket& Socket() { return GSocket::Instance(); }

  void LogIn() {
    StartAtHome();
    Socket().Init();
    ASSERT_TRUE(drive->WaitUntil(GSocket::IsLogined));
  }

  template <class T>
  std::shared_ptr<Outcome<T>> Watch(const Observable<T>& observable) {
    // The callbacks share the outcome, so it outlives this call and the caller's own copy. The
    // subscription is tied to `owner`, which lasts as long as the fixture.
    const auto outcome = std::make_shared<Outcome<T>>();
    observable.Subscribe(
        owner, [outcome](const T& value) { outcome->value = value; },
        [outcome](const GException& failure) { outcome->failure = failure; });
    return outcome;
  }

  template <class T>
  Outcome<T> Await(const Observable<T>& observable) {
    const auto outcome = Watch(observable);
    // If the wait runs out, the outcome is returned with both parts empty, and calling value() on
    // one of them throws.
    EXPECT_TRUE(drive->WaitUntil([&] { return outcome->value || outcome->failure; }));
    return *outcome;
  }

  /// What the server has received.
  json ServerView() { return Await(Socket().SendMessage<json>(Named("Ada"), 10, false)).value.value(); }

  /// Reads the warning box and presses its button.
  std::string TakeWarning() {
    drive->Wait(1);
    EXPECT_FALSE(IsShown("WaitingBox"));
    // An empty string means that no warning is up, so tests can also check that the player is left
    // in peace.
    if (!IsShown("ConfirmBox")) return "";
    const std::string text = TextOf("messegerText");
    drive->Tap("yesBtn");
    drive->Wait(1);
    return text;
  }

  SocketServer server;
  Tracked owner;
};

TEST_F(SocketTest, CallersShareOneLoginAndGetTheProfile) {
  StartAtHome();
  // This number must come back as the DataVersion that the server saw.
  UserDataServices::SetDataChangeCount(4);
  // Asked for before Init, so this caller has to be kept waiting until there is a connection and a
  // login.
  const auto first = Watch(GServices::LoginSequence(false));
  const auto profile = Watch(GObservable::LoginSubject());
  Socket().Init();
  // The argument true brings up the waiting box, even though the login that it joins was asked for
  // without one.
  const auto second = GServices::LoginSequence(true);
  EXPECT_TRUE(IsShown("WaitingBox"));
  EXPECT_TRUE(Await(second).value);
  EXPECT_TRUE(first->value);
  EXPECT_FALSE(IsShown("WaitingBox"));
  EXPECT_EQ(profile->value.value().UserRole, UserRole::Admin);
  EXPECT_TRUE(Context::profile->Verifed());
  EXPECT_TRUE(GServices::IsVerified());
  EXPECT_FALSE(GServices::IsFBLinked());

  // Once logged in, a new caller has its value on subscribing, with no frame in between and no
  // waiting box.
  EXPECT_TRUE(Watch(GServices::LoginSequence(true))->value);
  EXPECT_FALSE(IsShown("WaitingBox"));
  const json logins = ServerView()["logins"];
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["Body"]["DataVersion"], 4);
  EXPECT_EQ(logins[0]["Body"]["AppVersion"], Config::versionCode);
  EXPECT_EQ(logins[0]["Body"]["PackageName"], "com.varnel.p.brenlo.pelmora.classic");
}

TEST_F(SocketTest, RequestsTravelOnTheirRoutesAndTokensStayOutOfTheLog) {
  LogIn();
  // The envelope repeats the name and route of the request, which travels whole in its Body. The
  // two Log values are separate: false outside and true inside.
  EXPECT_EQ(ServerView()["request"], json::parse(R"({"Name": "SET_NAME", "Log": false, "Route": "msg",
      "Body": {"Name": "SET_NAME", "Log": true, "Route": "msg", "DisplayName": "Ada"}})"));
  const auto chat =
      Await(Socket().SendMessageChat<MessageResponse>(BuyEnergyRequest::CreateBuyByGemRequest(), 10, true));
  EXPECT_EQ(chat.value.value().Body, json::parse(R"({"Name": "BUY", "Log": true, "Route": "energy", "Type": 2})"));
  EXPECT_FALSE(IsShown("WaitingBox"));

  FBLinkRequest link;
  link.AccessToken = "secret-token";
  Socket().SendMessageAsync(link);
  EXPECT_EQ(ServerView()["heard"].at(0)["Body"]["AccessToken"], "secret-token");
  // A lone 0xff byte is not valid UTF-8, so the request cannot be written as JSON. The failure
  // must be logged without the token that was in it.
  link.AccessToken += "\xff";
  EXPECT_TRUE(Await(Socket().SendMessageP<json>(link, 10, false)).failure);
  EXPECT_TRUE(log.Has("cannot send"));
  EXPECT_FALSE(log.Has("secret"));
}

TEST_F(SocketTest, EveryFailureOfARequestReachesItsCaller) {
  std::vector<std::string> errors;
  const auto onError = [&](const GError& error) { errors.push_back(error.ToString()); };
  // Sent before there is a login, so its NotLogin error is the first in the list.
  Socket().SendMessage(Named("Ada"), {}, onError);
  LogIn();
  for (const char* name : {"taken", "nothing", "garbage"}) {
    // Waiting for each answer before the next request keeps the errors in the order of the names.
    const size_t before = errors.size();
    Socket().SendMessage(Named(name), {}, onError);
    ASSERT_TRUE(drive->WaitUntil([&] { return errors.size() > before; }));
  }
  EXPECT_THAT(errors, testing::ElementsAre("TorvanError(NotLogin, )",
                                           "TorvanError(Unknown, bad - Details: name: short, taken | )",
                                           "TorvanError(Success, )", "TorvanError(Success, )"));
  // The report gives each detail a line of its own, where ToString above puts them all on one.
  EXPECT_EQ(Await(Socket().SendMessage<json>(Named("taken"), 10, false)).failure.value().Error.GenerateErrorReport(),
            "bad\nname: short\nname: taken");

  int timeouts = 0;
  // This one is answered in time, so its timeout callback must not run, and the count below stays
  // at 1.
  EXPECT_TRUE(Await(Socket().SendMessageT(Named("Ada"), {}, {}, 5, [&] { ++timeouts; })).value);
  const auto swallowed = Watch(Socket().SendMessageT(Named("silent"), {}, {}, 0.1f, [&] { ++timeouts; }));
  // Its limit of 0.2 is longer than the 0.1 of the request before it, so both have run out when
  // this returns. The earlier one calls its callback and leaves its Outcome without a failure.
  EXPECT_TRUE(Await(Socket().SendMessage<json>(Named("silent"), 0.2f, false)).failure.value().isTimeout);
  EXPECT_EQ(timeouts, 1);
  EXPECT_FALSE(swallowed->failure);

  drive->SetNetwork(false);
  Socket().SendMessage(Named("Ada"), {}, onError);
  // Without a network the error is there as soon as SendMessage returns, with no wait between.
  EXPECT_THAT(errors.back(), testing::StartsWith("TorvanError(CheckInternet, Please"));
}

TEST_F(SocketTest, APushIsDeliveredAfterMalformedOnes) {
  LogIn();
  std::vector<bool> pushes;
  GObservable::OnUserLogin.Connect(owner, [&](const OnUserLogin& push) { pushes.push_back(push.FirstLoginToDay); });
  const Clock::Busy untilItComes;
  // The first frame is broken JSON, the second has a list for a body and the third another name.
  // Only the fourth is a push that the listener should get.
  GSocket::socket->Emit("raw", {R"(2["msgAsync"])", R"(2["msgAsync",{"Name":"ON_USER_LOGIN","Body":[1]}])",
                                R"(2["msgAsync",{"Name":"OTHER","Body":{"FirstLoginToDay":false}}])",
                                R"(2["msgAsync",{"Name":"ON_USER_LOGIN","Body":{"FirstLoginToDay":true}}])"});
  ASSERT_TRUE(drive->WaitUntil([&] { return !pushes.empty(); }));
  // Exactly one entry, and it is true: the `false` of the message with the other name was not
  // taken for this push.
  EXPECT_EQ(pushes, std::vector{true});
  EXPECT_TRUE(log.Has("cannot read a push"));
  EXPECT_TRUE(GSocket::IsLogined());
}

TEST_F(SocketTest, AServerThatDiesFailsTheLoginAndOneThatComesBackIsLoggedInToAgain) {
  StartAtHome();
  // The login stays open, so that it is still under way when the server is killed.
  UserDataServices::SetDataChangeCount(kNeverAnswered);
  Socket().Init();
  const auto login = GServices::LoginSequence(true);
  // Waits for the link first. A server killed before that would test a failed connection and not a
  // lost one.
  ASSERT_TRUE(Await(Socket().Connected()).value);
  server.Kill();
  EXPECT_EQ(Await(login).failure.value().what(), Localization::Get("lb_check_internet_v2") + " 61&2&1&0");
  EXPECT_EQ(TakeWarning(), "");

  // With the server gone, a new attempt ends as ServerDown and puts up the maintenance notice,
  // while the lost login above gave no box at all.
  EXPECT_EQ(Await(GServices::LoginSequence(true)).failure.value().ErrorCode(), GErrorCode::ServerDown);
  EXPECT_EQ(TakeWarning(), Localization::Get("lb_feature_maintenance"));
  EXPECT_EQ(Socket().connectState, GSocket::ConnectState::ACTION_RESCONNECTING);

  // Changed before the server is back, as the login after the reconnection sends it and would
  // otherwise go unanswered again.
  UserDataServices::SetDataChangeCount(0);
  server.Start();
  EXPECT_TRUE(drive->WaitUntil(GSocket::IsLogined));
}

TEST_F(SocketTest, ReconnectingEndsAnUnansweredLoginAndLogsInAnew) {
  StartAtHome();
  UserDataServices::SetDataChangeCount(kNeverAnswered);
  Socket().Init();
  const auto login = Watch(GServices::LoginSequence(false));
  ASSERT_TRUE(Await(Socket().Connected()).value);

  UserDataServices::SetDataChangeCount(0);
  Socket().ReconnectServer();
  // The old login has failed by the time that ReconnectServer returns; there is no wait between
  // them.
  ASSERT_TRUE(login->failure);
  EXPECT_TRUE(drive->WaitUntil(GSocket::IsLogined));
  GSocket::Close();
  EXPECT_FALSE(GSocket::IsLogined());
}

TEST_F(SocketTest, ARefusedLoginTellsThePlayerWhyAndABanSticks) {
  StartAtHome();
  Socket().Init();
  // The number is the code that the server refuses with, and the text is what the box must say.
  // The ban comes near the end, because it sticks: the 0 after it would be accepted, yet gives the
  // same refusal.
  const std::pair<int, std::string> cases[] = {
      {1008, Localization::Get("errorNeedUpdateNewerVersion")},
      {1005, Localization::Get("lb_check_internet_v2") + " 22&2&1&0"},
      {4242, "Not today"},
      {kBadProfile, ""},
      {1002, "Not today"},
      // Banned by now, so the server is not asked.
      {0, "Not today"},
  };
  // Stands for the player's saved data, which must last through the other refusals and be gone
  // once banned.
  Store::SetInt("progress", 1);
  for (const auto& [version, warning] : cases) {
    UserDataServices::SetDataChangeCount(version);
    EXPECT_TRUE(Await(GServices::LoginSequence(true)).failure) << version;
    EXPECT_EQ(TakeWarning(), warning) << version;
    EXPECT_EQ(Store::HasKey("progress"), GSocket::LoginState != GSocket::ELoginState::BANNED) << version;
  }
  EXPECT_EQ(GSocket::LoginState, GSocket::ELoginState::BANNED);
}

TEST_F(SocketTest, AnotherDeviceEndsTheGameButNotDuringABoard) {
  StartOnBoard();
  UserDataServices::SetDataChangeCount(1003);
  Socket().Init();
  EXPECT_TRUE(Await(GServices::LoginSequence(true)).failure);
  // On a board the refusal stays silent, so that the player can finish. The warning is kept for
  // the home scene.
  EXPECT_EQ(TakeWarning(), "");
  GameController::LoadScene(SceneName::HOME_SCENE);
  WaitForScene(SceneName::HOME_SCENE);
  // Showing the warning doesn't end the game. TakeWarning presses its button, and that does.
  EXPECT_FALSE(platform::App::IsQuitRequested());
  EXPECT_EQ(TakeWarning(), Localization::Get("lb_cant_play_multiple_device"));
  EXPECT_TRUE(platform::App::IsQuitRequested());
}

TEST_F(SocketTest, AConfigReloadReconnectsToTheChosenServer) {
  LogIn();
  const SocketServer other;
  Socket().ServerList[GSocket::Server::Test] = other.Url();
  GSocket::ChangeServer(GSocket::CurrentServer());
  Store::SetString(GSocket::kReloadKey, "yes");
  // The first reload leaves the login standing. After the entry below is set to "1", the same
  // message drops the profile at once.
  MessageBroker().RaiseMessage(ReloadPlayfabConfig{});
  EXPECT_TRUE(GSocket::IsLogined());

  GRemoteConfig::State().playfabConfig["reload_data_savedKey"] = "1";
  MessageBroker().RaiseMessage(ReloadPlayfabConfig{});
  EXPECT_FALSE(Context::profile);
  // With the first server dead, the answer that ServerView gets can only come from the other one,
  // which has seen one login.
  server.Kill();
  EXPECT_EQ(ServerView()["logins"].size(), 1u);
}

TEST_F(SocketTest, ARefusalAndARequestTooLargeForTheServerEndInErrorRecords) {
  LogIn();
  SetNameRequest large;
  // A million letters go over the server's limit. The request has to be stopped before sending, as
  // the check of the log shows.
  large.DisplayName = std::string(1'000'000, 'x');
  std::optional<GError> failure;
  Socket().SendMessage(large, {}, [&](const GError& error) { failure = error; });
  ASSERT_TRUE(drive->WaitUntil([&] { return failure.has_value(); }, 5)) << "the server would have closed the link";
  EXPECT_TRUE(log.Has("over the server's limit"));
  // A dropped link would have led to a new login, so a count of one shows that the connection was
  // kept.
  EXPECT_EQ(ServerView()["logins"].size(), 1u) << "the same connection";

  // The query makes the server turn the connection away, and its reason must come back in the
  // error with the plus signs read as blanks.
  Socket().ServerList[GSocket::Server::Publish] = server.Url() + "?refuse=Closed+for+the+night";
  Socket().ReconnectServer();
  const GError refused = Await(GServices::LoginSequence(false)).failure.value().Error;
  EXPECT_EQ(refused.Error, GErrorCode::ServerDown);
  EXPECT_EQ(refused.CustomData["reason"], "turned away by the server: Closed for the night");
  EXPECT_EQ(refused.CustomData["record"]["data"], json({{"retry", false}}));
}

TEST_F(SocketTest, ARequestWhoseConnectionIsLostEndsWithAnError) {
  LogIn();
  std::optional<GError> failure;
  Socket().SendMessage(Named("silent"), {}, [&](const GError& error) { failure = error; });
  // Messages keep their order on one connection, so an answer to this one means that the silent
  // request has already arrived.
  EXPECT_EQ(ServerView()["logins"].size(), 1u) << "it has gone ahead of this";
  server.Kill();
  ASSERT_TRUE(drive->WaitUntil([&] { return failure.has_value(); }));
  EXPECT_EQ(failure->Error, GErrorCode::CheckInternet);
}

TEST_F(SocketTest, ALoginBegunWhenTheLastOneFailsIsNotEndedByTheOldOnesRequest) {
  StartAtHome();
  UserDataServices::SetDataChangeCount(kNeverAnswered);
  Socket().Init();
  std::shared_ptr<Outcome<Unit>> again;
  // The second login is begun inside the failure callback of the first, while the old one is still
  // being wound up. That is the moment when an end meant for the old login could hit the new one.
  GServices::LoginSequence(false).Subscribe(owner, {},
                                            [&](const GException&) { again = Watch(GServices::LoginSequence(false)); });
  ASSERT_TRUE(Await(Socket().Connected()).value);
  server.Kill();
  ASSERT_TRUE(drive->WaitUntil([&] { return again != nullptr; }));
  // A second is enough for any leftover of the old request to arrive, and the new login must still
  // be pending.
  drive->Wait(1);
  EXPECT_FALSE(again->failure) << "it waits for a connection";
  // The server never comes back, so the new login does end, but for its own reason and with
  // ServerDown.
  EXPECT_TRUE(drive->WaitUntil([&] { return again->failure.has_value(); }, 15));
  EXPECT_EQ(again->failure->ErrorCode(), GErrorCode::ServerDown);
}

}  // namespace
}  // namespace pelmora

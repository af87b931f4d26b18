#pragma once

#include "app/singleton.h"
#include "online/socket/requests.h"
#include "online/socket/responses.h"

namespace pelmora {

/// The client of the studio's socket back-end: it stays connected, logs in at every connect, sends requests and takes
/// pushes. The game does not start it. Main thread only.
///
/// The callback forms take no owner, so wrap a callback that uses `this` in `Owned`. They are never answered when the
/// connection drops under a request; the observable forms then time out.
class GSocket final : public IService, public SingletonClass<GSocket>, public Tracked {
 public:
  enum class ELoginState { LOGINED, LOGOUT, BANNED };
  enum class ConnectState { INITIAL, ACTION_CONNECTED, ACTION_DISCONNECTED, ACTION_RECONNECTED, ACTION_RESCONNECTING };
  enum class Server { Publish, Test };
  using OnSuccess = std::function<void(const MessageResponse&)>;
  using OnError = std::function<void(const GError&)>;

  static constexpr char TAG[] = "GSocket";
  // The names of the pushes.
  static constexpr char REMOTECONFIG_RESPONSE[] = "REMOTECONFIG_RESPONSE";
  static constexpr char DATA_CHANGED_RESPONSE[] = "DATA_CHANGED_RESPONSE";
  static constexpr char ON_USER_LOGIN[] = "ON_USER_LOGIN";
  /// The store key whose text, when there is one, lets a configuration reload reconnect.
  static constexpr char kReloadKey[] = "5d1c7e90b34a4f6e8c02a9d7e16b43f8";

  static inline Ref<platform::SocketIoClient> socket;
  /// Yields the first socket that is made.
  static inline AsyncSubject<Ref<platform::SocketIoClient>> SocketSubject;
  static inline ELoginState LoginState = ELoginState::LOGOUT;
  static inline Signal<> OnLoginSuccess;

  ConnectState connectState = ConnectState::INITIAL;
  /// From the settings.
  std::map<Server, std::string> ServerList;
  /// The server has said that the account is online on another device.
  bool multi_device = false;

  GSocket();

  // The connection.

  /// Nothing in the game calls this, `ChangeServer`, `OnServerData`, `DoLoginAction`, `SendMessageT`,
  /// `SendMessageAsync`, `SendMessage` or `SendMessageChat` yet, as nothing starts the socket client.
  void Init() override;
  void Connect(const std::string& serverUri);
  /// Yields at once when connected, else at the next connect.
  Observable<> Connected();
  /// Forgets the player and connects anew, to the current server.
  void ReconnectServer();
  static void Close();
  static Server CurrentServer();
  static void SetCurrentServer(Server server);
  /// Stores the server that is not `from`.
  static void ChangeServer(Server from) { SetCurrentServer(from == Server::Publish ? Server::Test : Server::Publish); }
  static bool IntenetAvaiable();
  static bool IsPlaying();
  static void OnServerData(const nlohmann::json& args);

  // The login.

  /// Starts a login at once, or joins the one that is running. With `showLoading` the player sees the wait and any
  /// error.
  Observable<> SendLoginRequest(bool showLoading);
  static MobileLoginRequest LoginRequest();
  static bool IsLogined() { return LoginState == ELoginState::LOGINED; }
  static void DoLoginAction(const ProfileModel& /*profile*/) {}

  // Requests with callbacks, which may be empty.

  /// Needs a login. It has no time limit; `SendMessageT` has.
  void SendMessage(const MessageData& request, OnSuccess success, OnError error, float timeout = 0,
                   const Action& onTimeout = {});
  /// Needs only the network.
  void SendMessageP(const MessageData& request, OnSuccess success, OnError error);
  void SendMsg(const MessageData& data, OnSuccess success, OnError error);
  /// Sends when subscribed to. It yields on success and never fails: a failure goes to `error` or to `onTimeout`.
  Observable<> SendMessageT(const MessageData& request, OnSuccess success, OnError error, float timeout,
                            Action onTimeout);
  /// Expects no answer, and is dropped without a login.
  void SendMessageAsync(const MessageData& request);

  // Requests that are sent when subscribed to, and fail after `timeout` seconds.

  /// Yields the answer's body.
  template <class T>
  Observable<T> SendMessageP(const MessageData& request, float timeout, bool showLoading) {
    return Ask<T>(request.Route, request, timeout, showLoading,
                  [](const nlohmann::json& ack) { return SuccessIn(ack).BodyAs<T>(); });
  }
  /// Sends the request without its wrapper, and yields the whole answer.
  template <class T>
  Observable<T> SendMessageC(const MessageData& request, float timeout, bool showLoading) {
    return Ask<T>(request.Route, request.Body, timeout, showLoading,
                  [](const nlohmann::json& ack) { return ack.get<T>(); });
  }
  /// The same two, after a login that starts at once.
  template <class T>
  Observable<T> SendMessage(const MessageData& request, float timeout, bool showLoading) {
    return SendLoginRequest(showLoading).Timeout(kLoginLimit).Then(SendMessageP<T>(request, timeout, showLoading));
  }
  template <class T>
  Observable<T> SendMessageChat(const MessageData& request, float timeout, bool showLoading) {
    return SendLoginRequest(showLoading).Timeout(kLoginLimit).Then(SendMessageC<T>(request, timeout, showLoading));
  }

 private:
  static constexpr float kLoginLimit = 30;
  static constexpr char kAsyncRoute[] = "msgAsync";

  /// Takes the first argument of an acknowledgement. It refuses one by throwing.
  using AckReader = std::function<void(const nlohmann::json& ack)>;

  template <class T>
  static Observable<T> Ask(std::string route, nlohmann::json argument, float timeout, bool showLoading,
                           T (*read)(const nlohmann::json&)) {
    const auto send = [=](const Observer<T>& observer) {
      Request(
          route, argument, showLoading ? std::optional(timeout) : std::nullopt,
          [=](const nlohmann::json& ack) { observer.Yield(read(ack)); },
          [=](const GError& error) { observer.Fail(GException(error)); });
    };
    return Observable<T>(send).Timeout(timeout);
  }

  /// Every acknowledged request goes through here. With `waitingTime`, the waiting box shows for at most that long.
  static void Request(const std::string& route, const nlohmann::json& argument, std::optional<float> waitingTime,
                      AckReader read, OnError error);
  /// False, with a logged error, when it cannot be sent.
  static bool Emit(const std::string& route, const nlohmann::json& argument, platform::SocketIoClient::Listener onAck);
  /// Throws the `GException` of an answer that is not a success.
  static MessageResponse SuccessIn(const nlohmann::json& ack);
  static GError NoInternet(const std::string& suffix = "");

  void OnConnect();
  void OnDisconnect();
  void OnMessageAsyn(const nlohmann::json& args);
  void OnReloadPlayfabConfig();
  void OnSceneLoaded();

  void OnConnectedForLogin();
  void OnLoginResponse(const MessageResponse& response);
  void OnLogin(const ProfileModel& profile);
  /// Ends the running login. Whoever hears of it may start another.
  void FailLogin(const GError& error);
  void OnLoginError(const GError& error, bool showLoading);
  void OnMultipleDevice();

  Signal<> _ConnectSubject;
  AsyncSubject<> _loginAsyncSubject;
  bool Logining = false;
  /// Counts the logins begun, so that a late word of one that has ended is not taken for the next.
  int loginNumber_ = 0;
  /// Some caller of the running login asked for the waiting box.
  bool loginShowsLoading_ = false;
  std::optional<GError> last_torvanException;
  /// What the server said when it last turned the client away: {"reason", "record"}; null since the last connect.
  nlohmann::json refusal_;
};

}  // namespace pelmora

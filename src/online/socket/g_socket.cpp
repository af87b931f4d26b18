// The connection and the pushes.
#include "online/socket/g_socket.h"

#include "app/game_services.h"
#include "app/message_broker.h"
#include "app/names.h"
#include "engine/core/world.h"
#include "engine/io/localization.h"
#include "engine/io/store.h"
#include "online/socket/g_services.h"
#include "platform/protected_store.h"
#include "platform/settings.h"
#include "screens/popups/waiting_box.h"
#include "services/remoteconfig/empty.h"
#include "services/remoteconfig/g_remote_config.h"

namespace pelmora {
namespace {

using nlohmann::json;
using platform::ProtectedStore;
using platform::SocketIoClient;

constexpr char kServerKey[] = "SERVER_INDEX";
constexpr float kConnectTimeout = 60;

/// Kept by the world, so that the connection's thread ends with the game.
std::unique_ptr<SocketIoClient>& SocketManager() { return World::Current().State<std::unique_ptr<SocketIoClient>>(); }

}  // namespace

// The addresses are read once, when the client is constructed; a later change of the settings does
// not reach this map.
GSocket::GSocket()
    : ServerList{{Server::Publish, platform::Settings::Current().socketPublish},
                 {Server::Test, platform::Settings::Current().socketTest}} {}

void GSocket::Init() {
  LoginState = ELoginState::LOGOUT;
  Connect(ServerList[CurrentServer()]);
  Scenes::OnLoaded().Connect(this, &GSocket::OnSceneLoaded);
  MessageBroker().AddHandler<ReloadPlayfabConfig>(this, [this](const auto&) { OnReloadPlayfabConfig(); });
}

// A connected socket is kept and `serverUri` is then ignored. Otherwise a new client replaces the
// old one, which is destroyed, so the listeners have to be registered again on the new one.
void GSocket::Connect(const std::string& serverUri) {
  if (!socket || !socket->IsConnected()) {
    SocketManager() = std::make_unique<SocketIoClient>(SocketIoClient::Options{.url = serverUri,
                                                                               .timeout = kConnectTimeout,
                                                                               .encode = JsonDotNetEncoder::Encode,
                                                                               .decode = JsonDotNetEncoder::Decode});
    // Does not own the client: the world's state does, and replacing it there ends the old one.
    socket = SocketManager().get();
    SocketSubject.Yield(socket);
    socket->On("connect", this, [this](const json&) { OnConnect(); });
    socket->On("disconnect", this, [this](const json&) { OnDisconnect(); });
    socket->On("reconnecting", this, [this](const json&) { connectState = ConnectState::ACTION_RESCONNECTING; });
    socket->On(kAsyncRoute, this, [this](const json& args) { OnMessageAsyn(args); });
    for (const char* failure : {"connect_error", "connect_timeout"}) {
      socket->On(failure, this, [this, failure](const json& args) {
        Log::Error("{}: {}", failure, args.at(0).get<std::string>());
        // Only a refusal carries the server's record; the login that waits for the connection hands it on.
        if (args.size() > 1) refusal_ = {{"reason", args[0]}, {"record", args[1]}};
      });
    }
  }
  socket->Open();
}

Observable<> GSocket::Connected() {
  return connectState == ConnectState::ACTION_CONNECTED ? Observable<>::Return() : Observable<>::Next(_ConnectSubject);
}

void GSocket::ReconnectServer() {
  Context::profile = nullptr;
  LoginState = ELoginState::LOGOUT;
  // Has to come before Connect, which would keep a socket that is still connected and not move to
  // the current server.
  Close();
  Connect(ServerList[CurrentServer()]);
}

void GSocket::Close() {
  if (!socket) return;
  // Read before closing, since afterwards it could no longer tell whether there was a connection
  // to report as lost.
  const bool wasConnected = socket->IsConnected();
  socket->Close();
  // The client raises no event for a close of its own, and a login that waits for its answer must still end.
  if (wasConnected) Instance().OnDisconnect();
}

// The stored number is the enumerator's value, 0 for Publish and 1 for Test, so reordering Server
// would change the meaning of saved choices.
GSocket::Server GSocket::CurrentServer() { return static_cast<Server>(ProtectedStore::GetInt(kServerKey)); }

// Saves at once but leaves the running connection alone. The choice takes effect when Init or
// ReconnectServer next reads it.
void GSocket::SetCurrentServer(Server server) {
  ProtectedStore::SetInt(kServerKey, static_cast<int>(server));
  ProtectedStore::Save();
}

bool GSocket::IntenetAvaiable() { return GameServices::IntenetAvaiable(); }

bool GSocket::IsPlaying() { return Scenes::CurrentName() == SceneName::GAME_PLAY; }

GError GSocket::NoInternet(const std::string& suffix) {
  return {GErrorCode::CheckInternet, Localization::Get("lb_check_internet_v2") + suffix};
}

// The state is set first, so that the login started here finds Connected() ready. The login starts
// before the signal, so a listener that asks for one joins it and does not begin a second.
void GSocket::OnConnect() {
  connectState = ConnectState::ACTION_CONNECTED;
  refusal_ = nullptr;
  SendLoginRequest(false).Subscribe(this);
  _ConnectSubject.Emit();
}

// The login's state is reset before its waiters hear of the failure. One of them may ask for a new
// login at once, and with `Logining` still set it would join the one that has just ended.
void GSocket::OnDisconnect() {
  connectState = ConnectState::ACTION_DISCONNECTED;
  LoginState = ELoginState::LOGOUT;
  Logining = false;
  // Hides the box only if a caller of this login asked for it, and clears the flag in the same
  // step, so a second disconnect does not hide a box that belongs to someone else.
  if (std::exchange(loginShowsLoading_, false)) WaitingBox::Setup()->HideWaiting(false);
  _loginAsyncSubject.Fail(
      GException(NoInternet(MarbekErrorCodes::GetErrorCode(MarbekErrorCodes::FunctionCode::ButtonTeamFunctionInMainHome,
                                                           MarbekErrorCodes::CantConnectCode::TorvanIO_NoInternet))));
  // Comes last, so that listeners find the old login already ended.
  GObservable::Disconnect.Emit();
}

// The first argument holds the push, and its name picks the handler; a name not listed here is
// ignored. The try covers both reading and handling, so a malformed push or a std::exception from
// a handler is logged and goes no further, and later pushes are still taken.
void GSocket::OnMessageAsyn(const json& args) {
  try {
    const auto push = args.at(0).get<MessageResponse>();
    if (push.Name == REMOTECONFIG_RESPONSE) {
      GRemoteConfig::OnLoadConfig(push.BodyAs<RemoteConfigResponse>().Data);
    } else if (push.Name == DATA_CHANGED_RESPONSE) {
      const auto change = push.BodyAs<DataChangedResponse>();
      UserDataServices::HandleDataChanged(change.Message, change.Data, change.ListKey, change.DataVersion, TAG);
    } else if (push.Name == ON_USER_LOGIN) {
      GObservable::OnUserLogin.Emit(push.BodyAs<OnUserLogin>());
    }
  } catch (const std::exception& error) {
    Log::Warning("{}: cannot read a push: {}", TAG, error.what());
  }
}

void GSocket::OnServerData(const json& args) { GObservable::ServerData.Emit(args); }

void GSocket::OnReloadPlayfabConfig() {
  // Both are needed: the configuration flag and a text under kReloadKey. Otherwise a configuration
  // reload leaves the connection as it is. Reconnecting forgets the profile, and OnConnect then
  // logs in again.
  if (GRemoteConfig::PlayfabBoolConfig("reload_data_savedKey", false) && !Store::GetString(kReloadKey).empty()) {
    ReconnectServer();
  }
}

}  // namespace pelmora

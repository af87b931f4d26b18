// The login, and what the player is shown of it.
#include "app/config.h"
#include "app/message_broker.h"
#include "engine/io/localization.h"
#include "engine/io/store.h"
#include "online/socket/g_services.h"
#include "platform/device.h"
#include "screens/popups/box_controller.h"
#include "screens/popups/confirm_box.h"
#include "screens/popups/waiting_box.h"

namespace pelmora {
namespace {

constexpr float kConnectLimit = 10;

void ShowWarning(const std::string& message, Action onYes = {}) {
  ConfirmBox::Setup()->AddMessageYes(Localization::Get("tit_warning"), message, std::move(onYes));
}

/// Empty when there is nothing to tell.
std::string WarningFor(const GError& error) {
  switch (error.Error) {
    case GErrorCode::MultiDeviceOnline: return "";
    case GErrorCode::UpdateRequire: return Localization::Get("errorNeedUpdateNewerVersion");
    case GErrorCode::ServerDown: return Localization::Get("lb_feature_maintenance");
    case GErrorCode::CheckInternet:
      return Localization::Get("lb_check_internet_v2") +
             MarbekErrorCodes::GetErrorCode(MarbekErrorCodes::FunctionCode::TorvanIO_OnLoginError,
                                            MarbekErrorCodes::CantConnectCode::TorvanIO_NoInternet);
    default: return error.ErrorMessage;
  }
}

}  // namespace

Observable<> GSocket::SendLoginRequest(bool showLoading) {
  if (IsLogined()) return Observable<>::Return();
  if (showLoading) {
    WaitingBox::Setup()->ShowWaiting(true, "", false, false);
    loginShowsLoading_ = true;
  }
  if (Logining) return _loginAsyncSubject.AsObservable();

  Logining = true;
  ++loginNumber_;
  _loginAsyncSubject = {};
  const Observable<> login = _loginAsyncSubject.AsObservable();
  if (IntenetAvaiable()) {
    Connected()
        .Timeout(kConnectLimit)
        .Subscribe(
            this, [this](Unit) { OnConnectedForLogin(); },
            [this](const GException&) {
              FailLogin({.Error = GErrorCode::ServerDown, .ErrorMessage = "ServerDown", .CustomData = refusal_});
            });
  } else {
    FailLogin(NoInternet());
  }
  return login;
}

MobileLoginRequest GSocket::LoginRequest() {
  MobileLoginRequest request;
  request.OS = platform::Device::OperatingSystem();
  request.PackageName = Config::package_name;
  request.AppVersion = Config::versionCode;
  request.DataVersion = UserDataServices::DataChangeCount();
  return request;
}

void GSocket::OnConnectedForLogin() {
  if (LoginState == ELoginState::BANNED && last_torvanException) return FailLogin(GError(*last_torvanException));
  // A dropped connection has ended the login already, by the time that its request is told of it.
  const auto onError = [this, login = loginNumber_](const GError& error) {
    if (Logining && login == loginNumber_) FailLogin(error);
  };
  SendMessageP(LoginRequest(), Owned(this, &GSocket::OnLoginResponse), Owned(this, onError));
}

void GSocket::OnLoginResponse(const MessageResponse& response) {
  ProfileModel profile;
  try {
    profile = response.BodyAs<ProfileModel>();
  } catch (const std::exception& error) {
    Log::Error("{}: cannot read the profile: {}", TAG, error.what());
    return FailLogin({});
  }
  const AsyncSubject<> login = _loginAsyncSubject;
  Logining = false;
  if (std::exchange(loginShowsLoading_, false)) WaitingBox::Setup()->HideWaiting(false);
  OnLogin(profile);
  OnLoginSuccess.Emit();
  login.Yield();
}

void GSocket::OnLogin(const ProfileModel& profile) {
  LoginState = ELoginState::LOGINED;
  Context::profile = std::make_shared<ProfileModel>(profile);
  MessageBroker().RaiseMessage(profile);
  GObservable::GLoginObservable.Emit(profile);
}

void GSocket::FailLogin(const GError& error) {
  Logining = false;
  OnLoginError(error, std::exchange(loginShowsLoading_, false));
  _loginAsyncSubject.Fail(GException(error));
}

void GSocket::OnLoginError(const GError& error, bool showLoading) {
  LoginState = ELoginState::LOGOUT;
  if (error.Error == GErrorCode::AccountBanned) {
    LoginState = ELoginState::BANNED;
    if (error.ClearData) Store::DeleteAll();
    last_torvanException = error;
  } else if (error.Error == GErrorCode::MultiDeviceOnline) {
    multi_device = true;
    if (!IsPlaying()) OnMultipleDevice();
  }
  if (!showLoading) return;
  if (const std::string warning = WarningFor(error); !warning.empty()) ShowWarning(warning);
  WaitingBox::Setup()->HideWaiting(false);
}

void GSocket::OnSceneLoaded() {
  if (multi_device && !IsPlaying()) OnMultipleDevice();
}

void GSocket::OnMultipleDevice() {
  BoxController::Instance()->isLockEscape = true;
  ShowWarning(Localization::Get("lb_cant_play_multiple_device"), Context::ExitGame);
}

}  // namespace pelmora

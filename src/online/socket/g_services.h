#pragma once

#include "online/socket/context.h"
#include "online/socket/g_socket.h"

namespace pelmora {

/// The login and the linked accounts, for callers who need no more of the socket client.
struct GServices {
  /// Nothing in the game calls `LoginSequence`, `IsVerified` or the two subjects below yet, as nothing starts the
  /// socket client.
  static Observable<> LoginSequence(bool showLoading) { return GSocket::Instance().SendLoginRequest(showLoading); }

  static bool IsFBLinked() { return !Context::CurrentUserPlayfabProfile()->FacebookId.empty(); }
  static bool IsGoogleLinked() { return !Context::CurrentUserPlayfabProfile()->GoogleId.empty(); }
  static bool IsGameCenterLinked() { return !Context::CurrentUserPlayfabProfile()->GameCenterId.empty(); }
  static bool IsAppleLinked() { return !Context::CurrentUserPlayfabProfile()->AppleId.empty(); }
  static bool IsVerified() { return IsFBLinked() || IsGoogleLinked() || IsGameCenterLinked() || IsAppleLinked(); }
};

/// What happens on the socket, for anyone to listen to.
struct GObservable {
  static inline Signal<const ProfileModel&> GLoginObservable;
  static inline Signal<> Disconnect;
  /// An event's list of arguments.
  static inline Signal<const nlohmann::json&> ServerData;
  static inline ReactiveBool LoginSuccess;
  static inline Signal<const pelmora::OnUserLogin&> OnUserLogin;

  /// Yields the profile: at once when logged in, else at the next login.
  static Observable<ProfileModel> LoginSubject() {
    return GSocket::IsLogined() ? Observable<ProfileModel>::Return(*Context::CurrentUserPlayfabProfile())
                                : Observable<ProfileModel>::Next(GLoginObservable);
  }

  /// Yields as soon as `LoginSuccess` is true.
  static Observable<> LoginAndDataSuccessSubject() {
    return Observable<>([](const Observer<Unit>& observer) {
      if (LoginSuccess.Value()) return observer.Yield();
      LoginSuccess.onChanged.Connect(observer.Pending(), [observer](bool) { observer.Yield(); });
    });
  }
};

}  // namespace pelmora

/*
 * Logs the player in with the device's id and then settles which copy of the progress counts, the
 * local one or the cloud one. A new account gets a default name, an avatar and a push of the local
 * record. A known account has its cloud record fetched, and `IsCloudNewer` decides whether that
 * replaces the local state or is overwritten by it. Answers arrive later as callbacks, so the
 * steps are joined through those and through `playerData`, whose `IsSyncData` lets unforced saves
 * through. `Init` comes first, because it ties `playerData` to the local save.
 */
#include "online/sync/sync_controller.h"

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/core/random.h"
#include "engine/io/unicode.h"
#include "online/leaderboard/leaderboard_controller.h"
#include "online/sync/uid_utilities.h"
#include "platform/settings.h"
#include "platform/social_login.h"

namespace pelmora {
using platform::Backend;
using platform::BackendError;
using platform::LoginResult;
namespace {

constexpr int kFirstAvatar = 3, kLastAvatar = 9;
constexpr std::size_t kNameTagLength = 5;

/// One failing caller must not keep the others, or the sync, from running.
void CallEach(const Tracked* owner, const std::vector<Action>& callbacks) {
  for (const Action& callback : callbacks) Guard(owner, [&] { Call(callback); });
}

Backend::OnError WithoutError(Action onFail) {
  return [onFail = std::move(onFail)](const BackendError&) { Call(onFail); };
}

}  // namespace

// The back-end clients are members, so the callbacks that they hold cannot outlive `this`.

void SyncController::Init() {
  // Clears `IsSyncData` from an earlier run of `Init`; `InitData` then binds the save controller,
  // without which `SaveToCloud` would not refresh the record before a push.
  playerData = {};
  playerData.InitData();
  _isTryLogin = false;
  Login(nullptr, nullptr);
}

void SyncController::Login(Action onSuccess, Action onFail) {
  if (!platform::Device::IsReachable()) return Call(onFail);
  // Only the first caller sends a request; later ones just add their callbacks to its lists. The
  // lists are emptied here because a login that succeeds leaves its fail callbacks behind, and the
  // reverse.
  if (!_isTryLogin) {
    _isTryLogin = true;
    _onLoginSuccess.clear();
    _onLoginFail.clear();
    backend.LoginWithCustomId(UidUtilities::GetDeviceId(), Owned(this, &SyncController::OnLoginResult),
                              WithoutError([this] { OnLoginFailed(); }));
  }
  _onLoginSuccess.push_back(std::move(onSuccess));
  _onLoginFail.push_back(std::move(onFail));
}

void SyncController::OnLoginResult(const LoginResult& result) {
  _loginResultSample = result;
  UseProfile::SetPlayFabId(result.playerId);
  // The flag is lowered and the list is moved out before any callback runs, so a callback may call
  // `Login` again without changing the list being walked. The callbacks run before the sync
  // starts, and so see the progress as it was before the cloud copy is looked at.
  _isTryLogin = false;
  CallEach(this, std::exchange(_onLoginSuccess, {}));
  result.isNewlyCreated ? CreateAccountSync(result) : FirstTimeSync(result);
}

void SyncController::OnLoginFailed() {
  _isTryLogin = false;
  CallEach(this, std::exchange(_onLoginFail, {}));
}

void SyncController::CreateAccountSync(const LoginResult& loginResult) {
  UseProfile::SetPlayFabId(loginResult.playerId);
  TakeDefaultName();
  TakeRandomAvatar();
  // The points and their version must be stored before the push, because `SaveToCloud` refills the
  // record from the profile.
  UseProfile::SetIqPoint(IqLeaderboard::CalculateAllLevelPoint());
  UseProfile::SetIqLeaderboardVersion(BaseLeaderboard::kNeverPosted);
  playerData.SaveToCloud(nullptr, nullptr, true);
}

void SyncController::FirstTimeSync(const LoginResult& loginResult) {
  // The conflict is settled when the answer arrives, while the rest of this method goes on at
  // once. The account's name and picture only fill gaps: a local value is kept even when the
  // account holds another.
  GetUserDataFromPlayfab(Owned(this, &SyncController::ResolveSyncConflict), nullptr, playerData.ServerSyncKey());

  const platform::PlayerProfile profile = loginResult.profile.value_or(platform::PlayerProfile{});
  if (UseProfile::DisplayName().empty()) {
    profile.displayName.empty() ? TakeDefaultName() : UseProfile::SetDisplayName(profile.displayName);
  }
  if (UseProfile::AvatarUrl().empty()) {
    profile.avatarUrl.empty() ? TakeRandomAvatar() : UseProfile::SetAvatarUrl(profile.avatarUrl);
  }
  UseProfile::SetCountryCode(static_cast<int>(profile.FirstCountry()));
}

void SyncController::TakeDefaultName() {
  // Stored locally before it is sent, so the player has a name even when the request fails.
  UseProfile::SetDisplayName(GetDefaultDisplayName());
  SaveName(UseProfile::DisplayName(), nullptr, nullptr);
}

void SyncController::TakeRandomAvatar() {
  UseProfile::SetAvatarUrl(GetRandomAvatarUrl());
  SaveAvatarUrl(UseProfile::AvatarUrl(), nullptr, nullptr);
}

void SyncController::ResolveSyncConflict(const std::string& cloudText) {
  const std::optional<PlayerData> cloud = BaseData::FromJson<PlayerData>(cloudText);
  // Neither copy is touched here, so a text that cannot be read is not overwritten by a push.
  if (!cloud) return Log::Warning("The cloud copy is not a record, so nothing is synced");

  // Compared with the local state as it is now, which the push below also sends.
  playerData.InitData();
  // With equal marks, cloud version 41 against local 40 takes the cloud copy, while 40 against 40
  // pushes the local one. A higher `ServerOverride` in the cloud wins even with a lower version.
  if (IsCloudNewer(*cloud, playerData)) {
    playerData.SetData(*cloud, true);
    // `SetData` keeps the old flag instead of the cloud record's, so it has to be raised here.
    playerData.IsSyncData = true;
    OnGetServerData();
  } else {
    // Forced, because the record is not marked as synced yet. The mark waits for the back end's
    // answer, so after a failed push unforced saves still do nothing.
    playerData.SaveToCloud([this] { playerData.IsSyncData = true; }, nullptr, true);
  }
}

void SyncController::OnGetServerData() {
  const SceneType scene = GameController::Instance()->currentScene;
  // A board is left only when it lies behind the new progress: on level 12 with 20 unlocked the
  // home scene is loaded, on level 20 with 20 unlocked play goes on.
  const bool isBoardOutdated = scene == SceneType::GamePlay && UseProfile::CurrentLevel() < UseProfile::LevelUnlock();
  if (scene == SceneType::MainHome || isBoardOutdated) GameController::LoadScene(SceneName::HOME_SCENE);
}

void SyncController::SaveName(const std::string& displayName, Action onSuccess, Action onFail) {
  // `onFail` is passed for both outcomes because the name is not sent after the login either; the
  // caller has to ask again.
  if (!backend.IsLoggedIn()) return Login(onFail, onFail);
  const auto onSaved = [displayName, onSuccess] {
    UseProfile::SetDisplayName(displayName);
    const Ref<GameController> game = GameController::Instance();
    if (game->currentScene != SceneType::StartLoading) game->leaderboardController->iqLeaderboard->OnUserRename();
    Call(onSuccess);
  };
  backend.UpdateDisplayName(displayName, onSaved, WithoutError(onFail));
}

void SyncController::SaveAvatarUrl(const std::string& avatarUrl, Action onSuccess, Action onFail) {
  const auto onSaved = [avatarUrl, onSuccess] {
    UseProfile::SetAvatarUrl(avatarUrl);
    Call(onSuccess);
  };
  backend.UpdateAvatarUrl(avatarUrl, onSaved, WithoutError(onFail));
}

void SyncController::UpdateLeaderboardPoint(Action onComplete, OnError onError,
                                            const std::vector<platform::StatisticUpdate>& updates) {
  // Carries the same code that `Backend` gives for a request without an answer, so callers can
  // handle both cases alike.
  if (!platform::Device::IsReachable()) return Call(onError, NoNetworkError);
  backend.UpdateStatistics(updates, std::move(onComplete), std::move(onError));
}

void SyncController::GetUserDataFromPlayfab(Backend::OnResult<std::string> onSuccess, OnError onFail,
                                            const std::string& key) {
  // A missing key means that the account has no such record yet, so there is nothing to compare
  // and the local record becomes the first copy. `onFail` then hears of a failed push as well as a
  // failed fetch.
  const auto onData = [this, onSuccess, onFail, key](const Backend::UserData& data) {
    if (data.contains(key)) return Call(onSuccess, data.at(key));
    playerData.SaveToCloud([this] { playerData.IsSyncData = true; }, onFail, true);
  };
  backend.GetUserData({key}, onData, onFail);
}

void SyncController::GetUserDataFromPlayfab(Backend::OnResult<Backend::UserData> onSuccess, OnError onFail,
                                            const std::vector<std::string>& keys) {
  backend.GetUserData(keys, std::move(onSuccess), std::move(onFail));
}

void SyncController::PushUserDataToPlayfab(Action onSuccess, OnError onError, const Records& records) {
  PushUserDataToPlayfab(std::move(onSuccess), std::move(onError), platform::DataPermission::Private, records);
}

void SyncController::PushUserDataToPlayfab(Action onSuccess, OnError onError, platform::DataPermission permission,
                                           const Records& records) {
  Backend::UserData data;
  // Each record is turned into text right here, so the pointers need to stay valid only during
  // this call. Of two records with the same key, the later one is sent.
  for (const BaseData* record : records) data[record->ServerSyncKey()] = record->ToJson();
  backend.UpdateUserData(data, permission, std::move(onSuccess), std::move(onError));
}

void SyncController::LinkingFacebook() {
  platform::SocialLogin::LogInWithReadPermissions(this, [this](const platform::SocialLogin::AccessToken& token) {
    if (!token) return;
    // Linking is not forced, so an account already tied to this token stays as it is and is only
    // read.
    backend.LinkSocial(*token, false, nullptr, [this, token](const BackendError& error) {
      if (error.code == BackendError::kAccountAlreadyLinked) ReadLinkedAccount(*token);
    });
  });
}

void SyncController::ReadLinkedAccount(const std::string& accessToken) {
  // Nothing offers the player the choice between two accounts, so the other's record is read and dropped.
  const auto onData = [](const Backend::UserData& data) {
    for (const auto& [key, text] : data) BaseData::FromJson<PlayerData>(text);
  };
  const auto onLogin = [this, onData](const LoginResult& linked) {
    if (linked.playerId == UseProfile::PlayFabId()) return;
    linkedBackend_.GetUserData({SyncHelper::PlayerData_ServerKey}, onData, nullptr);
  };
  // Uses the second client, because a login replaces the ticket of the client that makes it and
  // would move the player's own session to the other account.
  linkedBackend_.LoginWithSocial(accessToken, onLogin, nullptr);
}

std::string SyncController::GetDefaultDisplayName() {
  const std::string id = UidUtilities::GetDeviceId();
  // The tag is the end of the id read backwards, cut or padded with zeros to five characters: an
  // id ending in "x9f3ab" gives "Player#BA3F9", and the id "ab1" gives "Player#1BA00".
  std::string tag(id.rbegin(), id.rend());
  tag.resize(kNameTagLength, '0');
  return "Player#" + ToUpper(tag);
}

std::string SyncController::AvatarUrlPrefix() {
  return platform::Settings::Current().hosts.avatars + "/Live/ShareResource/Avatar/{0}.png";
}

std::string SyncController::GetRandomAvatarUrl() {
  std::string url = AvatarUrlPrefix();
  // The prefix always contains "{0}", so the search cannot miss, and 3 is the length of that mark.
  // Searching from the end finds the one in the file name.
  return url.replace(url.rfind("{0}"), 3, std::to_string(Random::Range(kFirstAvatar, kLastAvatar + 1)));
}

}  // namespace pelmora

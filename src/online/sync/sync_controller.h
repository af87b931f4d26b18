#pragma once

#include <string>
#include <vector>

#include "online/sync/player_data.h"
#include "platform/backend.h"

namespace pelmora {

/// Logs the player in at launch and brings the local progress and its cloud copy in line; progress made after that
/// reaches the cloud at the next launch. It lives on the app root. Every callback may be empty.
class SyncController : public Component {
 public:
  using OnError = platform::Backend::OnError;
  using Records = std::vector<const BaseData*>;

  static inline const platform::BackendError NoNetworkError{platform::BackendError::kConnectionError, "No network"};

  platform::Backend backend;
  PlayerData playerData;

  void Init();
  /// Logs in, or joins the login that is under way.
  void Login(Action onSuccess, Action onFail);
  /// Nothing in the game asks this through here yet.
  bool IsSyncData() const { return playerData.IsSyncData; }

  /// Before a login it only starts one, and fails when that ends.
  void SaveName(const std::string& displayName, Action onSuccess, Action onFail);
  void SaveAvatarUrl(const std::string& avatarUrl, Action onSuccess, Action onFail);
  void UpdateLeaderboardPoint(Action onComplete, OnError onError,
                              const std::vector<platform::StatisticUpdate>& updates);

  /// When the key is not stored, the run's record is pushed and `onSuccess` does not run.
  void GetUserDataFromPlayfab(platform::Backend::OnResult<std::string> onSuccess, OnError onFail,
                              const std::string& key);
  /// Nothing in the game calls it yet: `FirstTimeSync` fetches the cloud copy after the login.
  void GetUserDataFromPlayfab(platform::Backend::OnResult<platform::Backend::UserData> onSuccess, OnError onFail,
                              const std::vector<std::string>& keys);
  void PushUserDataToPlayfab(Action onSuccess, OnError onError, const Records& records);
  void PushUserDataToPlayfab(Action onSuccess, OnError onError, platform::DataPermission permission,
                             const Records& records);

  /// Leaves a scene that shows progress which the cloud copy has just replaced.
  void OnGetServerData();
  /// Nothing in the game calls these two yet: there is no social network to link.
  bool ChooseAccountToSync(const PlayerData& /*remote*/, const PlayerData& /*local*/) { return true; }
  void LinkingFacebook();

  static std::string GetDefaultDisplayName();
  /// The address of an avatar, with "{0}" for its number.
  static std::string AvatarUrlPrefix();
  static std::string GetRandomAvatarUrl();

 private:
  void OnLoginResult(const platform::LoginResult& result);
  void OnLoginFailed();
  void CreateAccountSync(const platform::LoginResult& loginResult);
  void FirstTimeSync(const platform::LoginResult& loginResult);
  void TakeDefaultName();
  void TakeRandomAvatar();
  void ResolveSyncConflict(const std::string& cloudText);
  void ReadLinkedAccount(const std::string& accessToken);

  bool _isTryLogin = false;
  std::vector<Action> _onLoginSuccess, _onLoginFail;
  platform::LoginResult _loginResultSample;
  /// A session of its own for the account that a social login belongs to.
  platform::Backend linkedBackend_;
};

}  // namespace pelmora

#pragma once

#include "online/socket/messages.h"
#include "online/socket/observable.h"

// The bodies of the socket back-end's answers and pushes.

namespace pelmora {

struct RemoteConfigResponse : MessageResponse {
  using Base = MessageResponse;
  std::map<std::string, std::string> Data;
  PELMORA_FIELDS(Data)
};

struct DataChangedResponse : MessageResponse {
  using Base = MessageResponse;
  int DataVersion = 0;
  std::string Message;
  JsonMap Data, DataProtected;
  std::vector<std::string> ListKey;
  PELMORA_FIELDS(DataVersion, Message, Data, DataProtected, ListKey)
};

struct OnUserLogin : MessageResponse {
  using Base = MessageResponse;
  bool FirstLoginToDay = false;
  PELMORA_FIELDS(FirstLoginToDay)
};

struct AllKeyResponse : MessageResponse {
  using Base = MessageResponse;
  std::vector<std::string> ListKey;
  PELMORA_FIELDS(ListKey)
};

enum class LinkFBType { FirstLink, LinkNewDevice, ReLogin };

struct LinkResponse : MessageResponse {
  using Base = MessageResponse;
  std::string TorvanId, DisplayName, AvatarUrl, FacebookId, GoogleId, GameCenterId, AppleId;
  LinkFBType LinkType = LinkFBType::FirstLink;
  JsonMap Data;
  bool UploadAll = false;
  int DataVersion = 0;
  std::vector<std::string> ListKey;
  PELMORA_FIELDS(TorvanId, DisplayName, AvatarUrl, FacebookId, GoogleId, GameCenterId, AppleId, LinkType, Data,
                 UploadAll, DataVersion, ListKey)
};

enum class UserRole { Player = 0, Tester = 1, Manager = 2, Admin = 99 };

/// The player, as a login answers.
struct ProfileModel {
  std::string CountryCode, GId, FacebookId, GoogleId, GameCenterId, AppleId, DisplayName, AvatarUrl;
  int DataVersion = 0, Title = 0;
  bool NewlyCreated = false, UploadAll = false;
  pelmora::UserRole UserRole = pelmora::UserRole::Player;
  ReactiveBool Verified;
  JsonMap Data, Settings;
  std::vector<std::string> ListKey;
  PELMORA_FIELDS(CountryCode, GId, FacebookId, GoogleId, GameCenterId, AppleId, DisplayName, AvatarUrl, DataVersion,
                 Title, NewlyCreated, UploadAll, UserRole, Verified, Data, Settings, ListKey)

  /// Nothing in the game calls it yet, as nothing starts the socket client.
  bool Verifed() const { return Verified.Value(); }
};

}  // namespace pelmora

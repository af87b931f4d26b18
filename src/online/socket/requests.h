#pragma once

#include "online/socket/messages.h"
#include "online/socket/user_data_services.h"

// What the client can ask of the socket back-end. Some carry access tokens, so no request is ever logged.

namespace pelmora {

struct MobileLoginRequest : MessageRequest {
  std::string DeviceId, OS, DeviceModel, AppsflyerId, AdvertisingId, AccessToken, PackageName;
  int AppVersion = 0, Platform = 0, DataVersion = 0;
  bool FirstOpen = false;
  PELMORA_FIELDS(DeviceId, OS, DeviceModel, AppsflyerId, AdvertisingId, AccessToken, PackageName, AppVersion, Platform,
                 DataVersion, FirstOpen)

  MobileLoginRequest() : MessageRequest(MessageAttribute{"MOBILE_LOGIN_REQUEST"}) {}
};

struct FBLinkRequest : MessageRequest {
  std::string AccessToken, DeviceId, OS, DeviceModel, Signature;
  int Platform = 0, DataVersion = 0;
  PELMORA_FIELDS(AccessToken, DeviceId, OS, DeviceModel, Signature, Platform, DataVersion)

  FBLinkRequest() : MessageRequest(MessageAttribute{"FB_LINK_REQUEST_V2"}) {}
};

struct DeviceDataRequest : MessageRequest {
  int DataVersion = 0;
  std::map<std::string, DataField> Data;
  PELMORA_FIELDS(DataVersion, Data)

  DeviceDataRequest() : MessageRequest(MessageAttribute{"DEVICE_UPLOAD_REQUEST"}) {}
};

struct SetNameRequest : MessageRequest {
  std::string DisplayName;
  PELMORA_FIELDS(DisplayName)

  SetNameRequest() : MessageRequest(MessageAttribute{"SET_NAME"}) {}
};

struct ConversionRequest : MessageRequest {
  std::string Af_status, Media_source, Campaign;
  int Cost_cents_USD = 0;
  PELMORA_FIELDS(Af_status, Media_source, Campaign, Cost_cents_USD)

  ConversionRequest() : MessageRequest(MessageAttribute{"CONVERSION_REQUEST"}) {}
};

struct LogDongbo : MessageRequest {
  std::string Reason, Action, Note;
  PELMORA_FIELDS(Reason, Action, Note)

  LogDongbo() : MessageRequest(MessageAttribute{"LOG_DONG_BO"}) {}
};

enum class AggregateType { ADDED = 1, OVERRIDE = 2 };

struct UpdateCloudDataRequest : MessageRequest {
  std::string Key;
  nlohmann::json Value;
  AggregateType UpdateType = {};
  PELMORA_FIELDS(Key, Value, UpdateType)

  UpdateCloudDataRequest() : MessageRequest(MessageAttribute{"UPDATE_CLOUD_DATA_REQUEST"}) {}
  UpdateCloudDataRequest(std::string key, nlohmann::json value, AggregateType updateType) : UpdateCloudDataRequest() {
    Key = std::move(key);
    Value = std::move(value);
    UpdateType = updateType;
  }
  UpdateCloudDataRequest(std::string key, const std::string& value)
      : UpdateCloudDataRequest(std::move(key), value, AggregateType::OVERRIDE) {}
};

struct GoogleLoginRequest : MessageRequest {
  std::string GoogleId, DisplayName, AvatarUrl;
  int DataVersion = 0;
  PELMORA_FIELDS(GoogleId, DisplayName, AvatarUrl, DataVersion)

  GoogleLoginRequest() : MessageRequest(MessageAttribute{"GOOGLE_LOGIN_REQUEST"}) {}
};

struct GameCenterLoginRequest : MessageRequest {
  std::string GameCenterId, DisplayName;
  int DataVersion = 0;
  PELMORA_FIELDS(GameCenterId, DisplayName, DataVersion)

  GameCenterLoginRequest() : MessageRequest(MessageAttribute{"GAMECENTER_LOGIN_REQUEST"}) {}
};

struct AppleLoginRequest : MessageRequest {
  std::string AppleId, DisplayName;
  PELMORA_FIELDS(AppleId, DisplayName)

  AppleLoginRequest() : MessageRequest(MessageAttribute{"APPLE_LOGIN_REQUEST"}) {}
};

struct BuyEnergyRequest : MessageRequest {
  int Type;
  PELMORA_FIELDS(Type)

  explicit BuyEnergyRequest(int type = 0) : MessageRequest(MessageAttribute{"BUY", "energy"}), Type(type) {}
  /// Nothing in the game calls these yet: there is no energy to buy.
  static BuyEnergyRequest CreateBuyByCoinRequest() { return BuyEnergyRequest(0); }
  static BuyEnergyRequest CreateBuyByVideoRequest() { return BuyEnergyRequest(1); }
  static BuyEnergyRequest CreateBuyByGemRequest() { return BuyEnergyRequest(2); }
};

struct DeviceInfo {
  std::string DeviceId, OS, DeviceModel, AppsflyerId, AdvertisingId, PushToken;
  int AppVersion = 0, Platform = 0;
  PELMORA_FIELDS(DeviceId, OS, DeviceModel, AppsflyerId, AdvertisingId, PushToken, AppVersion, Platform)
};

}  // namespace pelmora

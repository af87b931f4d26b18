#include "online/sync/player_data.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/io/store.h"
#include "online/sync/sync_controller.h"

namespace pelmora {
using nlohmann::json;
namespace {

struct NumberMember {
  const char* name;
  int PlayerData::*field;
  int (*readLocal)();
  void (*writeLocal)(int);
};

constexpr NumberMember kNumberMembers[] = {
    {"campaignUnlockLevel", &PlayerData::campaignUnlockLevel, UseProfile::LevelUnlock, UseProfile::SetLevelUnlock},
    {"hintCount", &PlayerData::hintCount, UseProfile::Hint, UseProfile::SetHint},
    {"coin", &PlayerData::coin, UseProfile::Coin, UseProfile::SetCoin},
    {"iqPoint", &PlayerData::iqPoint, UseProfile::IqPoint, UseProfile::SetIqPoint},
    {"iqVersion", &PlayerData::iqVersion, UseProfile::IqLeaderboardVersion, UseProfile::SetIqLeaderboardVersion},
    {"ServerOverride", &PlayerData::ServerOverride, UseProfile::PlayerDataServerOverride,
     UseProfile::SetPlayerDataServerOverride},
};

template <class T>
T WholeNumber(const json& value) {
  const bool fits = value.is_number_unsigned()
                        ? std::in_range<T>(value.get<std::uint64_t>())
                        : value.is_number_integer() && std::in_range<T>(value.get<std::int64_t>());
  if (!fits) throw std::invalid_argument("not a whole number in range");
  return value.get<T>();
}

}  // namespace

void PlayerData::InitData() {
  dataVersion = UseProfile::DataVersion();
  for (const NumberMember& member : kNumberMembers) this->*member.field = member.readLocal();
  localSave_ = GameController::Instance()->saveController;
}

void PlayerData::SetLocalData() {
  // All in one frame, and so in one commit of the store. The counter goes first, because some setters raise it.
  const Ref<SaveController> save = GameController::Instance()->saveController;
  UseProfile::SetDataVersion(dataVersion);
  for (const NumberMember& member : kNumberMembers) member.writeLocal(this->*member.field);
  save->SetCurrentData(LevelUnlockData());
  localSave_ = save;
  Store::Flush();
}

void PlayerData::SetData(const BaseData& target, bool isSaveToDisk) {
  const bool wasSynced = IsSyncData;
  *this = dynamic_cast<const PlayerData&>(target);
  IsSyncData = wasSynced;
  if (isSaveToDisk) SetLocalData();
}

void PlayerData::SetData(const std::string& json, bool isSaveToDisk) {
  if (const auto record = FromJson<PlayerData>(json)) SetData(*record, isSaveToDisk);
}

void PlayerData::SaveToCloud(Action onSuccess, platform::Backend::OnError onFail, bool isForce) {
  if (!isForce && !IsSyncData) return;
  // The login, and so the push, may come long after the launch, and the player may have played on meanwhile.
  if (localSave_) InitData();
  GameController::Instance()->syncController->PushUserDataToPlayfab(std::move(onSuccess), std::move(onFail), {this});
}

std::string PlayerData::ToJson() const {
  json record{{"dataVersion", dataVersion}, {"levelUnlockData", LevelUnlockData()}};
  for (const NumberMember& member : kNumberMembers) record[member.name] = this->*member.field;
  return record.dump();
}

bool PlayerData::Read(const std::string& text) {
  try {
    const json record = json::parse(text);
    dataVersion = WholeNumber<std::int64_t>(record.at("dataVersion"));
    for (const NumberMember& member : kNumberMembers) this->*member.field = WholeNumber<int>(record.at(member.name));
    const json& save = record.at("levelUnlockData");
    if (save.is_object()) save.get_to(levelUnlockData);
    return save.is_object() || save.is_null();
  } catch (const std::exception&) {
    return false;
  }
}

bool IsCloudNewer(const PlayerData& cloud, const PlayerData& local) {
  return cloud.ServerOverride > local.ServerOverride || cloud.dataVersion > local.dataVersion;
}

}  // namespace pelmora

#include "online/sync/player_data.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/io/store.h"
#include "online/sync/sync_controller.h"

namespace pelmora {
using nlohmann::json;
namespace {

// What a cloud record may hold: far beyond what play can reach, yet low enough that the game's own sums over these
// numbers (three tokens a level, a gift of hints) stay far from the limits of their types.
/// Levels are numbered from 1; a record that opens none would lock the levels already won.
constexpr int kLeastLevel = 1;
constexpr int kMostLevel = 1'000'000;
constexpr int kMostCount = 1'000'000'000;
/// The leaderboard's mark of a new account whose points were never posted.
constexpr int kLeastIqVersion = -2;

struct NumberMember {
  const char* name;
  int PlayerData::*field;
  int (*readLocal)();
  void (*writeLocal)(int);
  int least, most;
};

constexpr int kLeastInt = std::numeric_limits<int>::min(), kMostInt = std::numeric_limits<int>::max();

constexpr NumberMember kNumberMembers[] = {
    {"campaignUnlockLevel", &PlayerData::campaignUnlockLevel, UseProfile::LevelUnlock, UseProfile::SetLevelUnlock,
     kLeastLevel, kMostLevel},
    {"hintCount", &PlayerData::hintCount, UseProfile::Hint, UseProfile::SetHint, 0, kMostCount},
    {"coin", &PlayerData::coin, UseProfile::Coin, UseProfile::SetCoin, 0, kMostCount},
    {"iqPoint", &PlayerData::iqPoint, UseProfile::IqPoint, UseProfile::SetIqPoint, 0, kMostCount},
    {"iqVersion", &PlayerData::iqVersion, UseProfile::IqLeaderboardVersion, UseProfile::SetIqLeaderboardVersion,
     kLeastIqVersion, kMostInt},
    {"ServerOverride", &PlayerData::ServerOverride, UseProfile::PlayerDataServerOverride,
     UseProfile::SetPlayerDataServerOverride, kLeastInt, kMostInt},
};

template <class T>
T WholeNumber(const json& value, T least, T most) {
  const bool fits = value.is_number_unsigned()
                        ? std::in_range<T>(value.get<std::uint64_t>())
                        : value.is_number_integer() && std::in_range<T>(value.get<std::int64_t>());
  if (!fits) throw std::invalid_argument("not a whole number in range");
  const T number = value.get<T>();
  if (number < least || number > most) throw std::invalid_argument("a number that the game cannot hold");
  return number;
}

}  // namespace

void PlayerData::InitData() {
  dataVersion = UseProfile::DataVersion();
  // The store may hold numbers that play never stores; the cloud gets only those that the game takes back.
  for (const NumberMember& member : kNumberMembers) {
    this->*member.field = std::clamp(member.readLocal(), member.least, member.most);
  }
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
    // Any counter at all: the game's own raises stop at the top instead of wrapping, and the copies are compared as
    // they stand, so a counter below zero loses to the local one and is mended by the push.
    dataVersion = WholeNumber(record.at("dataVersion"), std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::max());
    for (const NumberMember& member : kNumberMembers) {
      this->*member.field = WholeNumber<int>(record.at(member.name), member.least, member.most);
    }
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

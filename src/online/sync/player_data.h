#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/save_controller.h"
#include "platform/backend.h"

namespace pelmora {

struct SyncHelper {
  static constexpr const char* DataVersion_LocalKey = "syncDataVersion";
  static constexpr const char* PlayerData_ServerKey = "playerData";
  static constexpr const char* PlayerDataServerOverride_LocalKey = "playerDataServerOverride";
  static constexpr const char* IqLeaderboard_ServerKey = "lb_iq";
};

/// A record that is kept in the cloud, as JSON under one key of the player's data.
class BaseData {
 public:
  /// This run has made the local and the cloud copy agree.
  bool IsSyncData = false;
  /// A cloud copy with a higher mark than the local one always wins. Only support staff raise it.
  int ServerOverride = 0;

  virtual ~BaseData() = default;

  virtual std::string ServerSyncKey() const = 0;
  /// Fills the record from the local state.
  /// Nothing in the game calls these five through this base yet: the cloud save holds a `PlayerData` itself.
  virtual void InitData() = 0;
  /// Writes the record into the local state.
  virtual void SetLocalData() = 0;
  virtual void SetData(const BaseData& target, bool isSaveToDisk) = 0;
  /// Does nothing with a text that is not a record.
  virtual void SetData(const std::string& json, bool isSaveToDisk) = 0;
  /// Pushes the record when it is synced or `isForce`; otherwise neither callback runs. A record of the local state
  /// is filled from it again first, so that each push sends the state of its own moment.
  virtual void SaveToCloud(Action onSuccess, platform::Backend::OnError onFail, bool isForce) = 0;
  virtual std::string ToJson() const = 0;

  /// Empty unless the text is an object with all of the record's members, each of the right type and each a number
  /// that the game can hold.
  template <class T>
  static std::optional<T> FromJson(const std::string& json) {
    T record;
    return record.Read(json) ? std::optional(record) : std::nullopt;
  }
};

/// The player's progress as the cloud keeps it.
class PlayerData : public BaseData {
 public:
  std::int64_t dataVersion = 0;
  int campaignUnlockLevel = 0;
  int hintCount = 0;
  int coin = 0;
  int iqPoint = 0;
  int iqVersion = 0;

  /// A record of the local state shows the save record as it is now.
  const SaveData& LevelUnlockData() const { return localSave_ ? localSave_->CurrentData() : levelUnlockData; }

  std::string ServerSyncKey() const override { return SyncHelper::PlayerData_ServerKey; }
  void InitData() override;
  void SetLocalData() override;
  void SetData(const BaseData& target, bool isSaveToDisk) override;
  /// Nothing in the game calls it yet.
  void SetData(const std::string& json, bool isSaveToDisk) override;
  void SaveToCloud(Action onSuccess, platform::Backend::OnError onFail, bool isForce) override;
  std::string ToJson() const override;

 private:
  friend class BaseData;
  bool Read(const std::string& text);

  SaveData levelUnlockData;
  Ref<SaveController> localSave_;
};

/// The conflict rule: whether the cloud copy replaces the local one. Otherwise the local one is pushed.
bool IsCloudNewer(const PlayerData& cloud, const PlayerData& local);

}  // namespace pelmora

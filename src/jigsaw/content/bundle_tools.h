#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/prelude.h"
#include "engine/core/bytes.h"
#include "services/remoteconfig/csv_online_reader.h"

// For trying bundles and level sheets outside the resource cache. No scene has these: bind them to buttons of your
// own. Every failure is only logged.

namespace pelmora {

class AssetBundle;

/// Fetches `url` to "<fileName>.File" in the data folder.
class DownloadAssetBundle : public Component {
 public:
  /// A plain name; one with a separator is refused.
  std::string fileName;
  std::string url;

  /// Downloads unless the file is there.
  void OnClick();
  Routine downloadAsset(std::string from);
  static void save(const Bytes& data, const std::filesystem::path& path);
};

/// Opens "level_1.File" in the data folder.
class LoadAndUseAssetBundle : public Component {
 public:
  std::shared_ptr<AssetBundle> bundle;

  void HandOnClick(const std::string& name);
  /// Does nothing once there is a bundle.
  Routine LoadFromMemoryAsync(std::filesystem::path path, std::string name);
};

/// One row of a level sheet.
struct ScanLevel {
  int boomLevel = 0, CageLevel = 0, Sleep = 0, Egg = 0, LockStandLevel = 0;

  /// The first column that is not a number leaves itself and those after it at 0.
  explicit ScanLevel(const CSVOnlineReader::Row& row);
};

/// Reads a level sheet and sorts its values by column.
class GetTypeLevel : public Component {
 public:
  struct LevelType {
    std::vector<int> boomLevel, cageLevel, sleepLevel, eggLevel, lockStandLevel;
  };

  std::string docID;
  int sheetID = 0;
  std::vector<ScanLevel> lsScanLevels;
  LevelType lsLevelType;

  /// The lists are filled when the download has ended.
  void LoadData(const std::string& dataID);
  void Soft();
};

}  // namespace pelmora

/*
 * Downloads a board to a file, opens one from a file, and splits a level sheet into lists by
 * column. The downloader and the opener share only the data folder and the ".File" naming of
 * PathOf; slow decoding runs in Background jobs that the routines await. The sheet reader turns
 * rows into ScanLevel records first and then spreads them over the lists, with kColumns steering
 * both steps.
 */
#include "jigsaw/content/bundle_tools.h"

#include <algorithm>

#include "engine/core/jobs.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "jigsaw/content/asset_bundle.h"
#include "jigsaw/content/static_controller.h"

namespace pelmora {
namespace {

using Path = std::filesystem::path;
using Lists = GetTypeLevel::LevelType;

// Ties a sheet header to the field that receives its cell and the list that collects it. The order
// counts: the ScanLevel constructor stops at the first bad column, so moving an entry changes
// which fields stay 0.
constexpr struct {
  const char* header;
  int ScanLevel::*value;
  std::vector<int> Lists::*list;
} kColumns[] = {
    {"Boom", &ScanLevel::boomLevel, &Lists::boomLevel},
    {"CageLevel", &ScanLevel::CageLevel, &Lists::cageLevel},
    {"Sleep Level", &ScanLevel::Sleep, &Lists::sleepLevel},
    {"Egg Level", &ScanLevel::Egg, &Lists::eggLevel},
    {"LockStandLevel", &ScanLevel::LockStandLevel, &Lists::lockStandLevel},
};

/// Nothing, with a logged error, for a name that could leave the data folder.
std::optional<Path> PathOf(const std::string& fileName) {
  if (IsPlainFileName(fileName)) return Paths::Data() / (fileName + ".File");
  Log::Error("Not a plain file name: {}", fileName);
  return std::nullopt;
}

}  // namespace

void DownloadAssetBundle::OnClick() {
  const auto path = PathOf(fileName);
  // A file that can be read counts as there, whatever it holds; its contents are not checked here.
  if (path && !TryReadFile(*path)) StartRoutine(downloadAsset(url));
}

Routine DownloadAssetBundle::downloadAsset(std::string from) {
  const auto path = PathOf(fileName);
  if (!path) co_return;
  const HttpRequest request = Http::Send({.url = from, .stallInterval = StaticController::DownloadIntervalTime});
  const HttpResponse response = co_await request;
  if (!response.IsSuccess()) {
    Log::Warning("Error while Downloading Data: " + response.error);
    co_return;
  }
  // Only a board is kept: a page that answered in its place would be taken for one at the next click.
  try {
    // The job has its own copy of the body and throws through co_await, so a failed check ends in
    // the catch below and nothing is written.
    Background check([body = response.body] {
      CheckOpensAs(ResourceKind::Board, body);
      return true;
    });
    co_await check;
  } catch (const std::exception& error) {
    Log::Warning("Error while Downloading Data: not a board: {}", error.what());
    co_return;
  }
  Log::Debug("Success");
  save(response.body, *path);
}

void DownloadAssetBundle::save(const Bytes& data, const Path& path) {
  std::string shown = path;
  // Changes the logged text only; the write uses the untouched path.
  std::ranges::replace(shown, '/', '\\');
  try {
    WriteFile(path, data, Durability::Cached);
    Log::Debug("Saved Data to: " + shown);
  } catch (const std::runtime_error& error) {
    Log::Warning("Failed To Save Data to: {}\nError: {}", shown, error.what());
  }
}

void LoadAndUseAssetBundle::HandOnClick(const std::string& name) {
  StartRoutine(LoadFromMemoryAsync(*PathOf("level_1"), name));
}

Routine LoadAndUseAssetBundle::LoadFromMemoryAsync(Path path, std::string /*name*/) {
  if (bundle) co_return;
  Background open([path] { return AssetBundle::Open(ReadFile(path)); });
  try {
    bundle = co_await open;
  } catch (const std::exception& error) {
    Log::Warning("Cannot open the bundle {}: {}", path.string(), error.what());
  }
}

ScanLevel::ScanLevel(const CSVOnlineReader::Row& row) {
  // A row with Boom 3, CageLevel "x" and Sleep Level 2 gives boomLevel 3 and 0 for the rest, since
  // the loop returns at "x".
  for (const auto& column : kColumns) {
    const auto cell = row.find(column.header);
    const auto number = cell == row.end() ? std::nullopt : ParseNumber<int>(cell->second);
    if (!number) return;
    this->*column.value = *number;
  }
}

void GetTypeLevel::LoadData(const std::string& dataID) {
  CSVOnlineReader::ReadGSheet(this, dataID, sheetID, [this](const CSVOnlineReader::Rows& rows) {
    lsScanLevels = std::vector<ScanLevel>(rows.begin(), rows.end());
    Soft();
  });
}

void GetTypeLevel::Soft() {
  for (const ScanLevel& level : lsScanLevels) {
    // Zeros are appended too, so every list grows by one value per row and equal positions belong
    // to the same row.
    for (const auto& column : kColumns) (lsLevelType.*column.list).push_back(level.*column.value);
  }
}

}  // namespace pelmora

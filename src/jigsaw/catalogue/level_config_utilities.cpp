/*
 * Holds the published catalogue and answers queries by show number and by real id. Publish
 * replaces the catalogue as a whole and never edits it, so a Snapshot taken earlier stays as it
 * was for its holder. Merge builds the list sorted by id that the search by real id depends on,
 * while show numbers come from positions in the two separate lists. Unpacking the default archive
 * runs on a sub thread and reports failure only in the log.
 */
#include "jigsaw/catalogue/level_config_utilities.h"

#include <mutex>
#include <set>

#include "app/sub_thread_controller.h"
#include "app/zip_utilities.h"
#include "jigsaw/content/static_controller.h"

namespace pelmora {
namespace {

constexpr const char* kDefaultArchive = "DefaultAsset.tgz";

// Guards the pointer alone: the catalogue behind it is const, so it can be read without the lock.
std::mutex publishedMutex;
// Starts as an empty catalogue rather than null, so queries made before the first Publish need no
// test.
std::shared_ptr<const Catalogue> published = std::make_shared<Catalogue>();

/// The normal list is the archive's first entry, so an unpacking that is cut short is done again at the next launch.
void UnpackDefaults(const std::filesystem::path& archive, const std::filesystem::path& folder) {
  // The exception ends here on the sub thread. LoadList learns of a failed unpacking only when it
  // tries to read the default list again.
  try {
    ZipUtilities::ExtractTgz(archive, folder);
    Log::Debug("Extract Default Data Success");
  } catch (const std::exception& error) {
    Log::Error("Cannot unpack {}: {}", kDefaultArchive, error.what());
  }
}

}  // namespace

// The count in the header must follow every change: with fewer than 18 entries this would still
// compile, and the rest would be null pointers.
const std::array<const char*, 18> LevelConfigUtilities::DefaultAssetList = {DefaultNormalConfig,
                                                                            DefaultEditorConfig,
                                                                            "e1a12e609f8a533e74a991dc4b9d61f3",
                                                                            "71ccbd6f58faccc1c6f114c4435a1e7d",
                                                                            "6170444e532c3972980c87ee5a2bc03f",
                                                                            "541e70667691bf1b1c3154ca2a5afbf5",
                                                                            "fbb1d0eb5ab4772f53e3e3dffbca269f",
                                                                            "5cb3460f1704e79574c72b52acf0a951",
                                                                            "d931791f304a5754e0ceac3c3743cc3b",
                                                                            "8bcf8feb1539403dc4353a2347d3c8a7",
                                                                            "5741ae299885ac6359d812846cda9432",
                                                                            "4461b28037423bc38768b00796a25938",
                                                                            "743fd1a2f4b74adabc5a2b1bbb746fba",
                                                                            "40105b8579158316f4ee72a463fc3f2d",
                                                                            "13e76b0f00c1f17f975d40a84c5d1078",
                                                                            "vrn_fix_3",
                                                                            "vrn_fix_2",
                                                                            "vrn_fix_1"};

Catalogue Catalogue::Merge(std::vector<LevelData> normal, std::vector<LevelData> editorChoice,
                           const std::vector<LevelData>& story) {
  // A copy, because the normal list is also kept by itself in the result.
  std::vector<LevelData> all = normal;
  all.insert(all.end(), story.begin(), story.end());
  std::set<int> ids;
  for (const LevelData& level : all) ids.insert(level.levelId);
  for (const LevelData& level : editorChoice) {
    // The insertion tells whether the id is new. With normal ids 1 and 2, story id 5001 and
    // editor-choice ids 2 and 7, only 7 is added here, though the editor-choice list itself keeps
    // both.
    if (ids.insert(level.levelId).second) all.push_back(level);
  }
  // GetLevelBundleByRealId searches by halves and needs this order. The sort is stable, so of two
  // records with one id the normal one stays ahead of the story one.
  std::ranges::stable_sort(all, {}, &LevelData::levelId);
  return {std::move(normal), std::move(editorChoice), std::move(all)};
}

int Catalogue::ShowLevel(int levelId) const {
  // The normal list comes first, so an id that is in both gets its normal number. Each list counts
  // from 1, so the number alone does not tell which list it belongs to; a story level that is in
  // neither gives -1.
  for (const std::vector<LevelData>* list : {&normal, &editorChoice}) {
    const auto found = std::ranges::find(*list, levelId, &LevelData::levelId);
    if (found != list->end()) return static_cast<int>(found - list->begin()) + 1;
  }
  return -1;
}

void LevelConfigUtilities::InitData() { PersistentDataPath = Paths::Data(); }

std::shared_ptr<const Catalogue> LevelConfigUtilities::Snapshot() {
  // The lock covers the copying of the pointer. The copy then keeps its catalogue alive after
  // Publish has put another in its place.
  const std::scoped_lock lock(publishedMutex);
  return published;
}

void LevelConfigUtilities::Publish(Catalogue catalogue) {
  const std::scoped_lock lock(publishedMutex);
  published = std::make_shared<Catalogue>(std::move(catalogue));
}

std::optional<LevelData> LevelConfigUtilities::GetLevelBundleByShowId(int n) {
  // Show numbers start at 1: with 300 levels, 0 and 301 give nothing, and 300 reads index 299.
  if (n <= 0 || n > MaxLevel()) return std::nullopt;
  return NormalLevelList()[n - 1];
}

std::optional<LevelData> LevelConfigUtilities::GetLevelBundleByRealId(int id) {
  const std::vector<LevelData>& all = AllLevelList();
  const auto found = std::ranges::lower_bound(all, id, {}, &LevelData::levelId);
  // The search stops at the first id that is not lower, which need not be the one asked for: among
  // 3 and 7, a search for 5 stops at 7 and is turned down here.
  if (found == all.end() || found->levelId != id) return std::nullopt;
  return *found;
}

bool LevelConfigUtilities::IsLevelDownloaded(const LevelData& levelData) {
  // Asks for the board's file only, so the level's preview or full image may still be absent.
  return StaticController::Instance()->IsResourceExist(levelData.fileId);
}

Routine LevelConfigUtilities::InitDefaultConfigCoroutine(std::filesystem::path extractPath) {
  for (const char* id : DefaultAssetList) StaticController::Instance()->AddDefaultResources(id);
  // The packaged folder is an ordinary one, so the archive is read where it lies and needs no copy.
  const std::filesystem::path archive = Paths::Packaged() / kDefaultArchive;
  // Takes the error of a check that serves the log line alone; a missing archive still goes on to
  // UnpackDefaults.
  std::error_code ignored;
  Log::Debug("Init Default Data: {}", std::filesystem::exists(archive, ignored) ? "Success" : "ConnectionError");
  // The paths are captured by value, because the action runs on another thread.
  const Action unpack = [archive, extractPath] { UnpackDefaults(archive, extractPath); };
  co_await SubThreadController::RunOnSubThreadCoroutine(unpack);
}

}  // namespace pelmora

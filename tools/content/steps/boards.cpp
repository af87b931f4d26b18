/*
 * Builds the files of each level, the two level lists and the default archive. `AddList` makes a
 * job for each level and puts the list, whose records need nothing from those jobs. The archive is
 * packed from finished outputs, so its job is made inside a `Then`, which reads them back by the
 * ids from `PackagedIds`.
 */
#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "content/steps.h"
#include "content/steps/boards/bundle.h"

namespace content {
namespace {

using nlohmann::ordered_json;

constexpr const char* kNormalList = "varnel_normal";
constexpr const char* kEditorList = "varnel_editor";
/// How many normal levels ship inside the app.
constexpr size_t kPackagedLevels = 8;
constexpr size_t kArchiveBudget = 10'000'000;
constexpr int kPreviewWidth = kBoardWidth / 2, kPreviewHeight = kBoardHeight / 2;
constexpr int kPreviewQuality = 92, kFullQuality = 94;

// The path of an output within the output folder. The default archive holds the same files under
// their bare ids.
std::string Served(const std::string& resourceId) { return "files/" + resourceId; }
std::string ReportName(const LevelSource& level) { return fmt::format("reports/level_{}.txt", level.id); }
std::string NoteName(const LevelSource& level) { return fmt::format("notes/level_{}.txt", level.id); }

/// Enlarged more than this, a photo looks soft in the gallery, and then on the board.
constexpr double kMostEnlargement = 1.25;

Files MakeLevel(const LevelSource& level) {
  const Picture picture = Picture::Read(level.picture);
  CutBoard board = CutIntoBundle(level, picture);
  // Report lines end as warnings of the build, note lines as mere notes. Both files are written
  // even when empty, because `AddList` reads both for every level.
  std::string report, notes = picture.cropped.empty() ? "" : picture.cropped + '\n';
  // An enlargement of 1.3 is reported, while one of 1.1 is only noted.
  if (picture.enlargement > kMostEnlargement) {
    // First, since a soft picture also makes its pieces look flat.
    report += picture.enlarged + ", and will look soft: give one of at least that size, then judge its pieces again\n";
  } else if (!picture.enlarged.empty()) {
    notes += picture.enlarged + '\n';
  }
  for (const std::string& line : board.report) report += line + '\n';
  return {{Served(level.boardId), std::move(board.bundle)},
          {Served(level.previewId),
           engine::EncodeJpeg(ScaleToCover(picture.full, kPreviewWidth, kPreviewHeight), kPreviewQuality)},
          {Served(level.fullId), engine::EncodeJpeg(picture.full, kFullQuality)},
          {ReportName(level), report},
          {NoteName(level), notes}};
}

void AddList(Build& build, const char* listId, const std::vector<LevelSource>& levels) {
  ordered_json records = ordered_json::array();
  for (const LevelSource& level : levels) {
    records.push_back({{"levelId", level.id},
                       {"fileId", level.boardId},
                       {"previewImageId", level.previewId},
                       {"fullImageId", level.fullId},
                       {"unlockCondition", level.unlockCondition},
                       {"adsNumber", level.videos},
                       {"pieceCount", level.PieceCount()},
                       {"description", level.title}});
    const std::string label = fmt::format("level {}: picture {}", level.id, level.picture.filename().string());
    // The level's text and the picture are the whole key, so whatever else `MakeLevel` comes to
    // read has to be added here.
    build.Make(label, Fingerprint(STEP_RECIPE).Add(level.text).AddFile(level.picture), std::bind(MakeLevel, level));
    // The messages are read back from the job's output files, so a level taken from the cache
    // still gives its warnings. The names are captured by value, since `level` refers into the
    // caller's list.
    build.Then([&build, label, name = ReportName(level), note = NoteName(level)] {
      std::istringstream report(build.Output(name));
      for (std::string line; std::getline(report, line);) build.Warn(label + ": " + line);
      std::istringstream notes(build.Output(note));
      for (std::string line; std::getline(notes, line);) build.Note(label + ": " + line);
    });
  }
  build.Put(Served(listId), ordered_json{{"configAlias", listId}, {"levelList", records}}.dump(2));
}

/// In the order of the game's `DefaultAssetList`, which ends with the boards of the first three levels, backward.
std::vector<std::string> PackagedIds(std::vector<LevelSource> levels) {
  constexpr size_t kOpeningLevels = 3;
  // Shortens the copy that was passed in, not the manifest's list. With eight levels the ids are
  // the two lists, boards 4 to 8, previews 1 to 8 and boards 3, 2, 1: 18 in all.
  levels.resize(std::min(levels.size(), kPackagedLevels));
  std::vector<std::string> ids{kNormalList, kEditorList};
  for (size_t i = kOpeningLevels; i < levels.size(); ++i) ids.push_back(levels[i].boardId);
  for (const LevelSource& level : levels) ids.push_back(level.previewId);
  // Testing before the decrement lets the unsigned index reach 0 and stop there, also when there
  // are no levels.
  for (size_t i = std::min(kOpeningLevels, levels.size()); i-- > 0;) ids.push_back(levels[i].boardId);
  return ids;
}

Files MakeDefaultArchive(const Files& entries) {
  const Bytes archive = engine::PackArchive(entries);
  // The packed size counts, and it has to stay below the budget: exactly 10,000,000 bytes already
  // fails.
  if (archive.size() >= kArchiveBudget) {
    throw std::runtime_error(fmt::format("{} bytes are over the budget of {}", archive.size(), kArchiveBudget));
  }
  return {{"packaged/DefaultAsset.tgz", archive}};
}

}  // namespace

void BuildBoards(Build& build) {
  const Manifest manifest =
      Manifest::Parse(engine::ReadFile(build.Assets() / "levels.json"), build.Assets() / "pictures");
  AddList(build, kNormalList, manifest.normal);
  AddList(build, kEditorList, manifest.editorChoice);
  // The ids are worked out now and kept in the callback, because `manifest` is gone once this
  // function returns.
  build.Then([&build, ids = PackagedIds(manifest.normal)] {
    Files entries;
    Fingerprint inputs(STEP_RECIPE);
    for (const std::string& id : ids) {
      entries.push_back({id, build.Output(Served(id))});
      // Ids and contents both count, in order, so a changed order of the entries also makes a new
      // archive.
      inputs.Add(id).Add(entries.back().contents);
    }
    build.Make("the default archive", inputs, std::bind(MakeDefaultArchive, std::move(entries)));
  });
}

}  // namespace content

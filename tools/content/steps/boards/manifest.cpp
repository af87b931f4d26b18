/*
 * Parses the level manifest into checked LevelSource values, and stops at the first fault. One
 * Reader serves both lists, so level and resource ids must be unique across them. For each entry
 * it takes the fields out one by one, remembering the last one taken, and whatever remains at the
 * end is an unknown field. The helpers throw only what is wrong; ReadList adds the entry and
 * field, and Parse the name of the manifest.
 */
#include "content/steps/boards/manifest.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <set>

namespace content {
namespace {

using nlohmann::json;

constexpr int kLastLevelId = 5000;  // Story chapters have the ids above.
constexpr int kFewestCells = 2, kMostCells = 10;
constexpr int kSmallestRegion = 4, kLargestRegion = 16;
constexpr int kMostVideos = 99;
constexpr int kUnlockByVideos = 1, kLastUnlockCondition = 2;

int Whole(const json& value, int least, int most) {
  if (!value.is_number_integer() || value < least || value > most) {
    throw std::runtime_error(fmt::format("needs a whole number from {} to {}", least, most));
  }
  return value;
}

std::string Words(const json& value) {
  if (!value.is_string() || value == "") throw std::runtime_error("needs a text");
  return value;
}

// Flood fill over side neighbours. Cells must not be empty, which the size check in ReadRegions
// ensures before the call.
bool IsConnected(const std::vector<int>& cells, int columns) {
  std::set<int> unreached(cells.begin() + 1, cells.end());
  std::vector<int> reached{cells.front()};
  // The list grows while it is walked, hence the index instead of iterators.
  for (size_t i = 0; i < reached.size(); ++i) {
    const int cell = reached[i], column = cell % columns;
    // Left and right are guarded because cell numbers run on from one row to the next: with 3
    // columns, cells 2 and 3 are not neighbours. Numbers above or below the grid need no guard, as
    // they are never in the set.
    for (const int next :
         {cell - columns, cell + columns, column > 0 ? cell - 1 : -1, column + 1 < columns ? cell + 1 : -1}) {
      if (unreached.erase(next)) reached.push_back(next);
    }
  }
  return unreached.empty();
}

/// A map is the grid's rows with a space between them, a letter for each cell. Regions open in alphabetical order.
std::vector<std::vector<int>> ReadRegions(const std::string& map, int columns, int rows) {
  const auto misshapen = [&] {
    return std::runtime_error(fmt::format("needs {} rows of {} capital letters", rows, columns));
  };
  // Each row takes columns + 1 characters, except that the last has no space after it. A grid of 3
  // by 2 needs 7, as in "AAB ABB", where the character at 5 is row 1, column 1, so cell 4.
  if (std::ssize(map) != (columns + 1) * rows - 1) throw misshapen();
  std::map<char, std::vector<int>> byLetter;
  for (int at = 0; at < std::ssize(map); ++at) {
    const int row = at / (columns + 1), column = at % (columns + 1);
    if (column == columns ? map[at] != ' ' : map[at] < 'A' || map[at] > 'Z') throw misshapen();
    if (column < columns) byLetter[map[at]].push_back(row * columns + column);
  }
  std::vector<std::vector<int>> regions;
  // std::map iterates by letter, which gives the opening order. Letters may be skipped: A and C
  // make two regions.
  for (const auto& [letter, cells] : byLetter) {
    if (cells.size() < kSmallestRegion || cells.size() > kLargestRegion) {
      throw std::runtime_error(
          fmt::format("{} has {} pieces, and needs {} to {}", letter, cells.size(), kSmallestRegion, kLargestRegion));
    }
    if (!IsConnected(cells, columns)) throw std::runtime_error(fmt::format("{} is not connected", letter));
    regions.push_back(cells);
  }
  return regions;
}

class Reader {
 public:
  explicit Reader(Path pictures) : pictures_(std::move(pictures)) {}

  std::vector<LevelSource> ReadList(const json& manifest, const std::string& name) {
    if (!manifest.contains(name) || !manifest[name].is_array()) throw std::runtime_error(name + ": needs a list");
    std::vector<LevelSource> levels;
    for (const json& entry : manifest[name]) {
      // Entries are counted from 1 until the id is known; ReadLevel then names the level by its
      // id.
      where_ = fmt::format("{} entry {}", name, levels.size() + 1);
      try {
        levels.push_back(ReadLevel(entry));
      } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}: {}", where_, field_, error.what()));
      }
    }
    return levels;
  }

 private:
  /// Takes a field out of the entry, and blames it for whatever goes wrong next.
  json Take(const char* field, json fallback = nullptr) {
    field_ = field;
    // A missing field without a fallback yields null, which Whole and Words reject. An entry that
    // is not an object contains no field, so it fails at its id.
    if (!unread_.contains(field)) return fallback;
    json value = unread_[field];
    unread_.erase(field);
    return value;
  }

  std::string TakeResourceId(const char* field) {
    const std::string id = Words(Take(field));
    // The parameter is unsigned because std::isalnum is undefined for negative values, which a
    // plain char may hold for non-ASCII bytes.
    if (!std::ranges::all_of(id, [](unsigned char c) { return std::isalnum(c) || c == '_'; })) {
      throw std::runtime_error("may hold only letters, digits and _");
    }
    // Board, preview and full ids share this set, so one level cannot use an id for two of them
    // either.
    if (!resourceIds_.insert(id).second) throw std::runtime_error(id + " is used twice");
    return id;
  }

  LevelSource ReadLevel(const json& entry) {
    unread_ = entry;
    // The text comes from the whole entry, not from unread_, which Take empties. Whitespace in the
    // file does not affect it.
    LevelSource level{.id = Whole(Take("id"), 1, kLastLevelId), .text = entry.dump()};
    where_ = fmt::format("level {}", level.id);
    if (!levelIds_.insert(level.id).second) throw std::runtime_error("is used twice");
    level.title = Words(Take("title"));
    level.picture = pictures_ / Words(Take("picture"));
    if (!is_regular_file(level.picture)) throw std::runtime_error("there is no " + level.picture.string());

    const json grid = Take("grid");
    if (!grid.is_array() || grid.size() != 2) throw std::runtime_error("needs [columns, rows]");
    level.columns = Whole(grid[0], kFewestCells, kMostCells);
    level.rows = Whole(grid[1], kFewestCells, kMostCells);
    level.regions = ReadRegions(Words(Take("regions")), level.columns, level.rows);

    level.unlockCondition = Whole(Take("unlock", 0), 0, kLastUnlockCondition);
    const bool asksForVideos = level.unlockCondition == kUnlockByVideos;
    // Unless the level unlocks by videos, both bounds are 0, so a count may be left out or 0. When
    // it does, the fallback of 0 is below the least of 1, which makes the field required.
    level.videos = Whole(Take("videos", 0), asksForVideos ? 1 : 0, asksForVideos ? kMostVideos : 0);
    level.boardId = TakeResourceId("board");
    level.previewId = TakeResourceId("preview");
    level.fullId = TakeResourceId("full");
    if (!unread_.empty()) {
      // Blames the leftover field itself, not the last one taken.
      field_ = unread_.begin().key();
      throw std::runtime_error("is not a field of a level");
    }
    return level;
  }

  Path pictures_;
  std::string where_, field_;
  json unread_;
  std::set<int> levelIds_;
  std::set<std::string> resourceIds_;
};

}  // namespace

Manifest Manifest::Parse(std::string_view text, const Path& pictures) {
  try {
    const json manifest = json::parse(text);
    Reader reader(pictures);
    // Braces evaluate from left to right, so an id used in both lists is reported in the second.
    return {reader.ReadList(manifest, "normal"), reader.ReadList(manifest, "editorChoice")};
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("levels.json: ") + error.what());
  }
}

}  // namespace content

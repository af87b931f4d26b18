#pragma once

#include <string>
#include <vector>

#include "content/result_cache.h"

namespace content {

/// One level of assets/levels.json, checked. docs/content.md describes the fields.
struct LevelSource {
  int id = 0;
  std::string title;
  Path picture;
  int columns = 0, rows = 0;
  /// The cells of each region, in opening order. Cells are counted along the rows from 0.
  std::vector<std::vector<int>> regions;
  int unlockCondition = 0;
  int videos = 0;
  std::string boardId, previewId, fullId;
  /// The entry as written, which changes whenever any of the above does.
  std::string text;

  int PieceCount() const { return columns * rows; }
};

struct Manifest {
  std::vector<LevelSource> normal, editorChoice;

  /// Pictures are looked for in `pictures`. Throws `std::runtime_error`, naming the level and the field at fault.
  static Manifest Parse(std::string_view json, const Path& pictures);
};

}  // namespace content

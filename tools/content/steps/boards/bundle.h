#pragma once

#include <string>
#include <vector>

#include "content/steps/boards/manifest.h"
#include "content/steps/boards/picture.h"

namespace content {

struct CutBoard {
  /// In the format of docs/content.md, which the game's `AssetBundle` reads.
  Bytes bundle;
  /// See `ReportPieces`.
  std::vector<std::string> report;
};

/// Throws when the bundle would be over its budget.
CutBoard CutIntoBundle(const LevelSource& level, const Picture& picture);

}  // namespace content

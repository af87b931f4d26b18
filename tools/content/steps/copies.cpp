/*
 * Copies the fonts and the files of three asset folders into the package as they are.
 */
#include "content/steps.h"

namespace content {
namespace {

constexpr const char* kFonts[] = {QUICKSAND_FONT, DEJAVU_FONT};

constexpr struct {
  const char* from;
  const char* to;
} kFolders[] = {{"tables", "packaged"}, {"rigs", "packaged/rigs"}, {"story", "packaged/story"}};

}  // namespace

void CopyData(Build& build) {
  for (const Path font : kFonts) build.Copy(font, "packaged/fonts" / font.filename());
  for (const auto& [from, to] : kFolders) {
    const Path folder = build.Assets() / from;
    // The path below the folder is kept, so "tables/a/b.json" goes to "packaged/a/b.json".
    for (const Path& file : FilesUnder(folder)) build.Copy(file, to / file.lexically_relative(folder));
  }
}

}  // namespace content

/*
 * Packs a folder by collecting its entries in memory, file contents included, and writing the
 * finished archive in one go. `CreateTarGZ_FromDirectory` fixes the root path, and
 * `AddDirectoryFilesToTar` names entries against it while calling itself for sub-folders.
 */
#include "app/zip_utilities.h"

#include <algorithm>
#include <set>

namespace pelmora::ZipUtilities {

namespace fs = std::filesystem;

void CreateTarGZ_FromDirectory(const fs::path& tgzFilename, std::string sourceDirectory) {
  std::ranges::replace(sourceDirectory, '\\', '/');
  // The size check keeps a bare "/" from becoming an empty path.
  if (sourceDirectory.size() > 1 && sourceDirectory.ends_with('/')) sourceDirectory.pop_back();
  // Done before the folder is listed, so that an old archive lying inside it is not packed into
  // the new one.
  fs::remove(tgzFilename);
  TarArchive archive{.rootPath = sourceDirectory};
  AddDirectoryFilesToTar(archive, sourceDirectory, true);
  engine::WriteFile(tgzFilename, engine::PackArchive(archive.entries));
}

void AddDirectoryFilesToTar(TarArchive& archive, const fs::path& sourceDirectory, bool recurse) {
  const auto nameOf = [&](const fs::path& path) { return path.lexically_relative(archive.rootPath).generic_string(); };
  // The root gets no entry, as its name relative to itself would be "."; other folders are marked
  // by the trailing slash.
  if (sourceDirectory != archive.rootPath) archive.entries.push_back({nameOf(sourceDirectory) + "/"});
  // Sorted, so that the same folder always gives the same archive.
  const std::set<fs::directory_entry> contents(fs::directory_iterator(sourceDirectory), fs::directory_iterator{});
  for (const fs::directory_entry& entry : contents) {
    if (entry.is_regular_file()) archive.entries.push_back({nameOf(entry), engine::ReadFile(entry)});
  }
  for (const fs::directory_entry& entry : contents) {
    // Links to folders are not followed, so a link back to a parent cannot recurse without end.
    if (recurse && entry.is_directory() && !entry.is_symlink()) AddDirectoryFilesToTar(archive, entry, true);
  }
}

}  // namespace pelmora::ZipUtilities

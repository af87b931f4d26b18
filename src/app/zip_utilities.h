#pragma once

#include <filesystem>
#include <vector>

#include "engine/io/archive.h"

/// Gzip-compressed tar archives as files. Safe on any thread; all of these throw when they fail.
namespace pelmora::ZipUtilities {

/// Refuses, before writing anything, an archive that is damaged or has an entry that would land outside the folder.
inline void ExtractTgz(const std::filesystem::path& gzArchiveName, const std::filesystem::path& destFolder) {
  engine::ExtractArchive(gzArchiveName, destFolder);
}

/// Archives all that is under `sourceDirectory`, named relative to it.
/// Nothing in the game packs a folder yet.
void CreateTarGZ_FromDirectory(const std::filesystem::path& tgzFilename, std::string sourceDirectory);

/// An archive in the making.
struct TarArchive {
  /// What the entries' names are relative to.
  std::filesystem::path rootPath;
  std::vector<engine::ArchiveEntry> entries;
};

/// Adds the folder, then its files, then with `recurse` its sub-folders in the same way.
void AddDirectoryFilesToTar(TarArchive& archive, const std::filesystem::path& sourceDirectory, bool recurse);

}  // namespace pelmora::ZipUtilities

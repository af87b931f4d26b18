#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/files.h"

namespace engine {

/// One file of a tar archive.
struct ArchiveEntry {
  /// Relative, with slashes. When packing, a name that ends in one makes a folder.
  std::string name;
  Bytes contents;

  bool operator==(const ArchiveEntry&) const = default;
};

/// What an archive may unpack to, so that a small download cannot fill the memory.
struct ArchiveLimits {
  std::size_t maxTotalSize = kMaxFileSize;
  std::size_t maxEntries = 10000;
};

enum class Compression { None, Gzip };

/// A tar archive of the entries, in their order. The same entries always give the same bytes.
Bytes PackArchive(const std::vector<ArchiveEntry>& entries, Compression compression = Compression::Gzip);

/// The files of a tar archive, gzipped or not. Throws `std::runtime_error` when it is damaged, passes the limits, or
/// holds a link, a device, an absolute name or a name with "..".
std::vector<ArchiveEntry> UnpackArchive(std::string_view archive, const ArchiveLimits& limits = {});

/// Unpacks an archive file into a folder, replacing files of the same names. Throws like `UnpackArchive`, and then has
/// written nothing; it also refuses to write through a link that is already in the folder. The first entry is written
/// last, so finding it there means that no kill or full disk cut the unpacking short.
void ExtractArchive(const std::filesystem::path& file, const std::filesystem::path& folder,
                    const ArchiveLimits& limits = {});

}  // namespace engine

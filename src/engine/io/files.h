#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/bytes.h"

namespace engine {

constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::size_t kMaxFileSize = 256 * kMegabyte;

/// The whole file. Throws `std::runtime_error` when it is missing, unreadable or larger than `maxSize`.
Bytes ReadFile(const std::filesystem::path& path, std::size_t maxSize = kMaxFileSize);
/// The same, with nothing in place of the exception.
std::optional<Bytes> TryReadFile(const std::filesystem::path& path, std::size_t maxSize = kMaxFileSize);

/// Whether a write waits for the disk. That takes milliseconds, so it belongs off the main thread.
enum class Durability { Synced, Cached };

/// Writes beside `path` and renames in, making the folders on the way: a reader, or the next run after a kill, finds
/// the old contents or the new, never a part. Throws `std::runtime_error`.
void WriteFile(const std::filesystem::path& path, std::string_view contents,
               Durability durability = Durability::Synced);

/// Whether `name` can stand for a file inside a folder: not empty, no separator, not "." or "..".
bool IsPlainFileName(std::string_view name);

/// Where the program keeps and finds things. Set them before any thread starts; read them from anywhere.
class Paths {
 public:
  /// The player's folder; `$XDG_DATA_HOME/pelmora` unless set.
  static std::filesystem::path Data();
  /// What the content build made; `../content` from the program's own folder unless set.
  static std::filesystem::path Content();
  /// What ships inside the app; `packaged` in the content folder unless set.
  static std::filesystem::path Packaged();
  /// The user's settings folder, `$XDG_CONFIG_HOME/pelmora`.
  static std::filesystem::path Config();
  /// The folder of the running program.
  static std::filesystem::path Programs();

  static void SetData(std::filesystem::path folder);
  static void SetContent(std::filesystem::path folder);
  static void SetPackaged(std::filesystem::path folder);
};

/// Keeps other processes out of a folder, which it makes when needed. The lock ends with the process, however that
/// ends. Throws `std::runtime_error`, with a line fit for the user, when the folder is taken or unusable.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int descriptor_;
};

}  // namespace engine
